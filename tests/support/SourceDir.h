#pragma once
// The checkout the tests were built from (force-included by the build; see th_source_dir).
const char* TidyhomeSourceDir();
#define TIDYHOME_SOURCE_DIR TidyhomeSourceDir()
