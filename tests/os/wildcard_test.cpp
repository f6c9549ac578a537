#include <gtest/gtest.h>

#include "os/wildcard.h"

namespace tovik {
namespace {

TEST(WildcardTest, MatchTable) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    const Case cases[] = {
        {"*.*", "readme.txt", true},
        {"*.*", "Makefile", true},  // every name, as on the PC
        {"*.*", ".bashrc", true},
        {"*.*", "a.b.c", true},
        {"*", ".bashrc", true},  // dot files are not hidden from "*"
        {"*", "", true},
        {"*.c", "main.c", true},
        {"*.c", "main.cpp", false},
        {"*.c", "main.C", false},  // case counts
        {"*.C", "main.C", true},
        {"?", "a", true},
        {"?", "", false},
        {"?", "ab", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"a*b*c", "axxbyyc", true},
        {"a*b*c", "axxbyy", false},
        {"*ab", "aab", true},  // a "*" gives back what the rest needs
        {"*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
        {"notes.*", "notes", true},  // ".*" also takes a name without extension
        {"notes.*", "notes.txt", true},
        {"notes.*", "notesx", false},
        {".bashrc.*", ".bashrc", true},  // a leading dot begins no extension
        {"*.txt", "notes", false},
        {"exact", "exact", true},
        {"exact", "Exact", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;
    }
    EXPECT_TRUE(HasWildcards("/src/*.c"));
    EXPECT_TRUE(HasWildcards("a?"));
    EXPECT_FALSE(HasWildcards("/src/main.c"));
}

}  // namespace
}  // namespace tovik
