// Lining up a frame's draws with the last frame's: what is the same and in the same order is paired,
// everything else is handed out as changed, added or gone.
#include "platform/draw_list_match.h"

#include <gtest/gtest.h>

#include <string>

namespace quelbrin {
namespace {

TEST(DrawListMatch, HandsOutWhatIsNotPairedInOrder) {
    struct Case {
        const char* what;
        std::string before, after;
        std::string gone, added;  // the unpaired draws of each list
    };
    const Case cases[] = {
        {"the same frame", "abcdef", "abcdef", "", ""},
        {"one draw changed in place", "abcdef", "abXdef", "c", "X"},
        {"one draw gone", "abcdef", "abdef", "c", ""},
        {"two draws added", "abcdef", "abcXYdef", "", "XY"},
        {"added at the end and gone from the start", "abcdef", "bcdefXY", "a", "XY"},
        {"everything changed", "abc", "XYZ", "abc", "XYZ"},
        {"an empty frame", "abc", "", "abc", ""},
        {"after an empty frame", "", "abc", "", "abc"},
        // Two draws that swap places cannot both stay paired: one of them is drawn again.
        {"two draws swapped", "abcd", "acbd", "b", "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string gone, added;
        MatchDrawLists(
            c.before.size(), c.after.size(), [&](size_t i, size_t j) { return c.before[i] == c.after[j]; },
            [&](size_t i) { gone += c.before[i]; }, [&](size_t j) { added += c.after[j]; });
        EXPECT_EQ(gone, c.gone);
        EXPECT_EQ(added, c.added);
    }
}

}  // namespace
}  // namespace quelbrin
