// The file commands through the keys and the main loop, as a user works.
#include "file_fixture.h"

namespace tovik::file_test {
namespace {

class FileKeys : public FileTest {};

TEST_F(FileKeys, EditSwitchSaveAndLeave) {
    fs.addFile("/home/user/a.txt", "alpha\n");
    fs.addFile("/home/user/b.txt", "beta\n");
    ASSERT_EQ(open({"a.txt"}), 0);
    // Alt-E adds b.txt; Ctrl-K S saves it; Alt-N goes back to a.txt.
    EXPECT_FALSE(run("<Alt-E><Ctrl-Y>b.txt<Enter>"));
    EXPECT_EQ(cur().name, "/home/user/b.txt");
    typeOnLine("B");
    EXPECT_FALSE(run("<Ctrl-K>s<Alt-N>"));
    EXPECT_EQ(contents("/home/user/b.txt"), "Bbeta\n");
    EXPECT_EQ(cur().name, "/home/user/a.txt");
    // Alt-X asks about a.txt only after something changed in it.
    typeOnLine("A");
    EXPECT_TRUE(run("<Alt-X>y"));
    EXPECT_EQ(contents("/home/user/a.txt"), "Aalpha\n");
    EXPECT_EQ(ed->ring.fileCount, 0);
}

TEST_F(FileKeys, QuitAsksAndKeepsTheFileOnNo) {
    fs.addFile("/home/user/a.txt", "alpha\n");
    ASSERT_EQ(open({"a.txt"}), 0);
    typeOnLine("x");
    EXPECT_FALSE(run("<Ctrl-K>qn"));
    EXPECT_TRUE(saw("Lose changes?"));
    EXPECT_EQ(ed->ring.fileCount, 1);
    EXPECT_TRUE(run("<Ctrl-K>qy"));
    EXPECT_EQ(contents("/home/user/a.txt"), "alpha\n");
    EXPECT_TRUE(ed->loop.restartFlag);
}

}  // namespace
}  // namespace tovik::file_test
