// The build date in the compiler's date-macro form ("Mmm dd yyyy").
#pragma once
#define KR_BUILD_DATE __DATE__
