// Version and revision of the program and of the native net files it writes.
#pragma once
#define KR_VERSION_TEXT "2"
#define KR_REVISION_TEXT "1.21"
#define KR_RELEASE_TEXT "stable"
