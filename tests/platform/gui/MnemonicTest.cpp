/*
 * Checks mnemonic conversion: template texts mark the access letter with '~', Qt marks it with '&'
 * and doubles a literal '&', and converting there and back must give the template text again.
 */
#include "platform/gui/Mnemonic.h"

#include <gtest/gtest.h>

namespace quarry::gui {
namespace {

TEST(Mnemonic, TildeMarksTheLetterAndAmpersandsStayLiteral) {
    const struct {
        std::string_view templateText;
        const char* qtText;
    } cases[] = {
        {"~Search", "&Search"}, {"A~ll", "A&ll"}, {"Save & ~Quit", "Save && &Quit"},
        {"No mark", "No mark"}, {"", ""},         {"~Größe", "&Größe"},
    };
    for (const auto& c : cases) {
        // For example, "Save & ~Quit" becomes "Save && &Quit": the literal '&' is doubled and the
        // '~' turns into '&'. "~Größe" shows that a text holding multi-byte UTF-8 characters
        // converts too.
        EXPECT_EQ(toQtMnemonic(c.templateText), QString::fromUtf8(c.qtText)) << c.templateText;
        // What a control reports is what was set.
        EXPECT_EQ(fromQtMnemonic(toQtMnemonic(c.templateText)), c.templateText);
    }
    // withoutMnemonic drops the '~' and keeps the letter.
    EXPECT_EQ(withoutMnemonic("About ~Quarry"), "About Quarry");
}

} // namespace
} // namespace quarry::gui
