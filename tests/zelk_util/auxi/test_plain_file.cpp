// The library's readers read plain files only: a named pipe, a socket or a device put where a
// net file should be is refused without being waited on, by the reader of every format, with
// the library's exception naming the path and what it is; a plain file is read as before.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "TestPaths.h"
#include "zelk/andl/Reader.h"
#include "zelk/auxi/PlainFile.h"
#include "zelk/misc/Exception.h"

namespace {

TEST(PlainFile, WhatIsNoPlainFileIsNamedAndNotOpenedByAnyReader) {
  korvel_test::TempDir l_dir;
  const std::string l_plain = l_dir.file("plain.andl");
  korvel_test::WriteFile(l_plain, "pn [n] {\nplaces:\n  p = 1;\ntransitions:\n  t : : [p - 1];\n}\n");
  const std::string l_file = l_plain;
  const int l_opened = zelkmc::aux::openPlainFile(l_file);
  EXPECT_GE(l_opened, 0);
  if (l_opened >= 0) close(l_opened);
  EXPECT_EQ("", zelkmc::aux::notPlainKind(l_plain));
  EXPECT_EQ("a folder", zelkmc::aux::notPlainKind(l_dir.path()));
  for (const char* l_suffix : {".andl", ".candl", ".pnml", ".prism"}) {
    SCOPED_TRACE(l_suffix);
    const std::string l_pipe = l_dir.file(std::string("pipe") + l_suffix);
    const std::string l_socket = l_dir.file(std::string("socket") + l_suffix);
    const std::string l_device = l_dir.file(std::string("device") + l_suffix);
    ASSERT_TRUE(korvel_test::MakeFifo(l_pipe));
    ASSERT_TRUE(korvel_test::MakeSocket(l_socket));
    ASSERT_TRUE(korvel_test::MakeDeviceLink(l_device));
    const std::pair<std::string, const char*> l_cases[] = {
        {l_pipe, "a named pipe (FIFO)"}, {l_socket, "a socket"}, {l_device, "a character device"}};
    for (const auto& l_case : l_cases) {
      SCOPED_TRACE(l_case.second);
      korvel_test::FifoWatch l_watch(l_case.first);
      std::string l_kind;
      EXPECT_EQ(-1, zelkmc::aux::openPlainFile(l_case.first, &l_kind));
      EXPECT_EQ(l_case.second, l_kind);
      EXPECT_EQ(l_case.second, zelkmc::aux::notPlainKind(l_case.first));
      bool l_read = true;
      std::string l_message;
      try {
        zelkmc::andl::reader l_reader;
        l_read = l_reader(l_case.first);
      } catch (const zelkmc::exc::Exc& l_e) {
        l_read = false;
        l_message = l_e.getMsg();
      }
      EXPECT_FALSE(l_read);
      EXPECT_NE(std::string::npos, l_message.find(l_case.first)) << l_message;
      EXPECT_NE(std::string::npos, l_message.find(l_case.second)) << l_message;
      EXPECT_FALSE(l_watch.Opened());
    }
  }
  zelkmc::andl::reader l_reader;
  EXPECT_TRUE(l_reader(l_plain));
}

}  // namespace
