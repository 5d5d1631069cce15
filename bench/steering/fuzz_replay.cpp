// Runs a fuzz target over the files named on the command line, without the fuzzing engine: for
// replaying what the fuzzer found, and so that ordinary builds keep the targets compiling.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_pData, size_t p_nSize);

int main(int argc, char** argv) {
  for (int l_n = 1; l_n < argc; ++l_n) {
    std::ifstream l_cFile(argv[l_n], std::ios::binary);
    const std::string l_sData((std::istreambuf_iterator<char>(l_cFile)),
                              std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(l_sData.data()), l_sData.size());
    std::printf("%s: done\n", argv[l_n]);
  }
  return 0;
}
