// The copy buffer filled from the Bank Loader's staging banks: copies that stay apart from their
// sources.
#include <gtest/gtest.h>

#include "support/ProgramImages.h"
#include "banks/BankClass.h"
#include "banks/StagingBankCopy.h"
#include "banks/Transmit_Support.h"
#include "core/files/Library_Class.h"

#include <memory>

namespace {

TEST(StagingBankCopyTest, CopiesTheBankLoadersSelectedRows)
{
    Library_Class lib;
    // The Bank Loader's selected rows, in row order.
    Transmit_Support::S5_Bank()[2] = std::make_unique<BankClass>(2);
    for (int row : {4, 9})
        Transmit_Support::S5_Bank()[2]->PRG[size_t(row)].SetData(imageNamed("Row " + QByteArray::number(row), 'r'));
    StagingBankCopy::copy_Add_ProgramsFromPstLoader(lib, 2, {9, 4, 200, -1});
    ASSERT_EQ(lib.COPY_COUNT, 2);
    EXPECT_EQ(lib.Copy_RangeString(true), QStringLiteral("Row 4 and Row 9"));
    Transmit_Support::S5_Bank()[2]->PRG[4].SetNameA("Changed");
    EXPECT_EQ(lib.COPY[0].trimName(), QStringLiteral("Row 4"));
    StagingBankCopy::copy_Add_ProgramsFromPstLoader(lib, 2, {});
    EXPECT_EQ(lib.COPY_COUNT, 0);
    StagingBankCopy::copy_Add_ProgramsFromPstLoader(lib, 9, {1});
    EXPECT_EQ(lib.COPY_COUNT, 0);
    Transmit_Support::S5_Bank()[2].reset();
}

} // namespace
