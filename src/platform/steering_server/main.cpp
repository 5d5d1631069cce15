#include <cstdio>
int main(int argc, char** argv) {
  std::fprintf(stderr, "korvel_steering_server: not yet able to serve\n");
  return 1;
}
