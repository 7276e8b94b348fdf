/*
 * Checks the help library: parse turns text with bracketed panel headers into panels of typed
 * blocks, panel() looks a panel up by number, load reads a file by path, and
 * HelpInstance::panelHtml renders a panel as HTML. All three tests share the sample library below.
 */
#include "platform/gui/HelpLibrary.h"

#include "platform/gui/HelpInstance.h"

#include <gtest/gtest.h>

namespace quarry::gui {
namespace {

using Kind = HelpBlock::Kind;

// The sample covers each rule the first test checks. Lines starting with '#' before any header are
// comments, even one holding "[1]". Adjacent lines join with a space into one paragraph, and a
// blank line ends a block. "= " starts a heading and "- " a bullet, and an indented line continues
// the bullet above it. The second panel pads its title with spaces and ends its lines with CRLF,
// and parsing strips both.
constexpr const char* library = "# Quarry help\n"
                                "# [1] a comment, not a panel\n"
                                "[5012] Search page\n"
                                "Describe the files you want\n"
                                "and press Go!.\n"
                                "\n"
                                "= Start paths\n"
                                "- one folder per line\n"
                                "- a mark before each\n"
                                "  continues here\n"
                                "\n"
                                "Last <paragraph> & more.\n"
                                "[5014]   Preferences  \r\n"
                                "Changes apply at once.\r\n";

TEST(HelpLibrary, SplitsPanelsIntoParagraphsHeadingsAndBullets) {
    const HelpLibrary help = HelpLibrary::parse(library);
    const HelpPanel* search = help.panel(5012);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->title, "Search page");
    const std::vector<HelpBlock> expected = {
        {Kind::Paragraph, "Describe the files you want and press Go!."},
        {Kind::Heading, "Start paths"},
        {Kind::Bullet, "one folder per line"},
        {Kind::Bullet, "a mark before each continues here"},
        {Kind::Paragraph, "Last <paragraph> & more."},
    };
    // The whole vector is compared, so kinds, order and joined texts must all match. For example,
    // "Describe the files you want" and "and press Go!." become one paragraph joined by a single
    // space.
    EXPECT_EQ(search->blocks, expected);

    const HelpPanel* preferences = help.panel(5014);
    ASSERT_NE(preferences, nullptr);
    EXPECT_EQ(preferences->title, "Preferences");
    ASSERT_EQ(preferences->blocks.size(), 1U);
    EXPECT_EQ(preferences->blocks[0].text, "Changes apply at once.");
}

TEST(HelpLibrary, UnknownPanelsAndMissingFilesGiveNothing) {
    // Number 1 appears only inside a comment line, so it names no panel.
    EXPECT_EQ(HelpLibrary::parse(library).panel(1), nullptr);
    // 5013 lies between the two real panel numbers, but only numbers with a header count.
    EXPECT_EQ(HelpLibrary::parse(library).panel(5013), nullptr);
    // A path that does not exist yields an empty library rather than an error.
    EXPECT_TRUE(HelpLibrary::load("/nonexistent/QRY14.hlp").empty());
}

TEST(HelpLibrary, PanelTextIsEscapedForTheHelpWindow) {
    // panel(5012) is dereferenced without a check; the first test asserts that it exists.
    const QString html = HelpInstance::panelHtml(*HelpLibrary::parse(library).panel(5012));
    // The characters <, > and & in panel text must come out as entities, so the text cannot add
    // markup of its own.
    EXPECT_TRUE(html.contains("Last &lt;paragraph&gt; &amp; more.")) << html.toStdString();
    // Consecutive bullets share one list, so the second item follows the first directly inside the
    // same ul.
    EXPECT_TRUE(html.contains("<ul><li>one folder per line</li><li>")) << html.toStdString();
    EXPECT_TRUE(html.contains("<h3>Start paths</h3>"));
}

} // namespace
} // namespace quarry::gui
