#pragma once
// One row of the pipe-separated text table read by CustomLocalization::Load_LocalizingTable.
#include <string>

struct LocalizingT {
    int index = 0;
    std::string kor;
    std::string eng;
    std::string ja;
    std::string zh_TW;
    std::string zh_CN;
    std::string de;
    std::string fr;
    std::string ru;
    std::string hi;
    std::string pl;
    std::string ar;  // the table has no Arabic column; stays empty
};
