// Finding a data file: the two search places in order.
#include <gtest/gtest.h>

#include <string>

#include "datafile/datafile.h"
#include "support/data_fixture.h"

namespace kt {
namespace {

using test::TempDir;

// ---- The two search places -------------------------------------------------------

class Places : public test::DataFileTest {
protected:
    TempDir other;
};

TEST_F(Places, ProgramDirectoryComesFirst) {
    test::write_data_file(dir.path(), "RAMAAR", "ohjelman\n");
    test::write_data_file(other.path(), "RAMAAR", "nykyinen\n");
    std::snprintf(datafile.search_dir[1], sizeof datafile.search_dir[1], "%s", other.slash().c_str());
    ASSERT_EQ(0, open_statement_file("RAMAAR"));
    EXPECT_EQ(dir.file("RAMAAR"), datafile.data_file_path);
    close_data_file();
}

TEST_F(Places, CurrentDirectoryWhenNotBesideTheProgram) {
    test::write_data_file(other.path(), "RAMAAR", "nykyinen\n");
    std::snprintf(datafile.search_dir[1], sizeof datafile.search_dir[1], "%s", other.path().c_str());  // no '/'
    ASSERT_EQ(0, open_statement_file("RAMAAR"));
    EXPECT_EQ(other.file("RAMAAR"), datafile.data_file_path);  // the separator was added
    close_data_file();
}

TEST_F(Places, ProgramInCurrentDirectorySkipsPlaceZero) {
    test::write_data_file(dir.path(), "RAMAAR", "ohjelman\n");
    std::snprintf(datafile.search_dir[1], sizeof datafile.search_dir[1], "%s", other.slash().c_str());
    datafile.program_in_current_dir = 1;
    EXPECT_EQ(-1, open_statement_file("RAMAAR"));
    test::write_data_file(other.path(), "RAMAAR", "nykyinen\n");
    ASSERT_EQ(0, open_statement_file("RAMAAR"));
    EXPECT_EQ(other.file("RAMAAR"), datafile.data_file_path);
    close_data_file();
}

TEST_F(Places, EmptyDirectoryIsTheCurrentDirectory) {
    test::write_data_file(other.path(), "RAGUIDE", "x\n");
    datafile.search_dir[1][0] = '\0';
    int result;
    {
        test::InDirectory in_other(other.path());
        result = open_statement_file("RAGUIDE");
    }
    ASSERT_EQ(0, result);
    EXPECT_STREQ("RAGUIDE", datafile.data_file_path);
    close_data_file();
}

}  // namespace
}  // namespace kt
