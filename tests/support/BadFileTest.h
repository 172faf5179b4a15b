#pragma once

#include "support/BadFiles.h"
#include "support/TempFolders.h"

#include <gtest/gtest.h>

#include <string>

// A test run once for each kind of bad file (BadFiles::All), in private data and configuration
// folders, with the maker of the bad things at hand. Derive the suite's fixture from it and
// instantiate it with
//   INSTANTIATE_TEST_SUITE_P(Kinds, MyTest, ::testing::ValuesIn(BadFiles::All), BadFileTest::caseName);
class BadFileTest : public ::testing::TestWithParam<BadFiles::Kind>
{
public:
    // Each case is named after its kind.
    static std::string caseName(const ::testing::TestParamInfo<BadFiles::Kind> &info)
    {
        return BadFiles::name(info.param);
    }

protected:
    TempFolders folders;
    BadFiles bad;
};
