// The print setting commands: the number prompts with their limits, the
// toggles and the choice of the device.
#include <string>

#include "print_fixture.h"

namespace tovik::print_test {
namespace {

class PrintSettingsTest : public PrintTest {
protected:
    void SetUp() override { open("text\n"); }
    std::string name() { return std::string(ed().cfg.text(cfg::PrintDeviceName)); }
};

TEST_F(PrintSettingsTest, TheNumberPromptsTakeRepliesWithinTheirLimits) {
    struct Setting {
        CommandCode command;
        Field field;
        const char* question;
        int low, high;
    };
    const Setting settings[] = {
        {cmd::SetPrintLeftMargin, cfg::PrintLeftMargin, "Printer left margin [0..200]:", 0, 200},
        {cmd::SetPrintPageLength, cfg::PrintPageLength, "Printer page length [0..200]:", 0, 200},
        {cmd::SetPrintTopMargin, cfg::PrintTopMargin, "Printer top margin [0..200]:", 0, 200},
        {cmd::SetPrintBotMargin, cfg::PrintBottomMargin, "Printer bottom margin [0..200]:", 0, 200},
        {cmd::SetPrintSpacing, cfg::PrintLineSpacing, "Printer line spacing [1=single, 2=double, etc]:", 1, 255},
    };
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.question);
        const bool isByte = s.field.size == 1;
        auto value = [&] { return isByte ? ed().cfg.byte(s.field) : ed().cfg.word(s.field); };
        auto set = [&](int v) {
            if (isByte)
                ed().cfg.setByte(s.field, static_cast<std::uint8_t>(v));
            else
                ed().cfg.setWord(s.field, static_cast<std::uint16_t>(v));
        };
        // The question, with the current value offered.
        set(17);
        EXPECT_EQ(run(s.command), -1);
        EXPECT_TRUE(t().display.contains(s.question));
        EXPECT_TRUE(t().display.contains("17"));
        EXPECT_EQ(run(s.command, "<Enter>"), 1);
        EXPECT_EQ(value(), 17);

        const struct {
            std::string keys;
            int result;
            int after;
        } replies[] = {
            {std::to_string(s.low) + "<Enter>", 1, s.low},
            {std::to_string(s.high) + "<Enter>", 1, s.high},
            {std::to_string(s.high + 1) + "<Enter>", 0, s.high},
            {s.low > 0 ? "0<Enter>" : "99<Esc>", 0, s.high},
            {"<Ctrl-Y><Enter>", 0, s.high},
            {"123456789<Enter>", 0, s.high},
            {"9999999999<Enter>", 0, s.high},  // more digits than it takes
            {"12x<Enter>", 1, 12},            // digits only: the letter is not taken
        };
        for (const auto& r : replies) {
            SCOPED_TRACE(r.keys);
            EXPECT_EQ(run(s.command, r.keys), r.result);
            EXPECT_EQ(value(), r.after);
        }
    }
}

TEST_F(PrintSettingsTest, TheTogglesFlipTheirSetting) {
    for (auto [command, field] : {std::pair{cmd::TogglePrintLineNumbers, cfg::PrintLineNumbers},
                                  std::pair{cmd::TogglePrintPause, cfg::PrintPause}}) {
        SCOPED_TRACE(static_cast<int>(command));
        ed().cfg.setFlag(field, false);
        EXPECT_EQ(run(command), 1);
        EXPECT_TRUE(ed().cfg.flag(field));
        EXPECT_EQ(run(command), 1);
        EXPECT_FALSE(ed().cfg.flag(field));
    }
}

TEST_F(PrintSettingsTest, TheDeviceIsChosenFromTheList) {
    // One after the other: each starts from what the one before left.
    const struct {
        const char* keys;
        int result;
        std::uint8_t device;
        const char* name;
    } steps[] = {
        {"2", 1, 3, "lpt2"},
        {"p", 1, 1, "Prn"},
        {"3", 1, 4, "lpt3"},
        {"<Up><Up><Enter>", 1, 2, "lpt1"},  // the list opens on the device in force
        {"f<Ctrl-Y>listing.txt<Enter>", 1, 5, "listing.txt"},
        {"f<End>.old<Enter>", 1, 5, "listing.txt.old"},  // the current name is offered
        {"1", 1, 2, "lpt1"},
        {"f<Esc>", 0, 2, "lpt1"},  // a file prompt left with Esc is no choice
        {"f<Ctrl-Y><Enter>", 0, 2, "lpt1"},  // nor is an empty name
        {"<Esc>", 0, 2, "lpt1"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.keys);
        EXPECT_EQ(run(cmd::SetPrintDevice, s.keys), s.result);
        EXPECT_EQ(ed().cfg.byte(cfg::PrintDevice), s.device);
        EXPECT_EQ(name(), s.name);
    }
}

TEST_F(PrintSettingsTest, TheListAndTheFilePromptShowWhatTheyAsk) {
    EXPECT_EQ(run(cmd::SetPrintDevice), -1);
    for (const char* item : {"Print Device", "Prn", "lpt1", "lpt2", "lpt3", "disk File..."})
        EXPECT_TRUE(t().display.contains(item)) << item;
    EXPECT_EQ(run(cmd::SetPrintDevice, "f"), -1);
    EXPECT_TRUE(t().display.contains("Printer device filename:"));

    // The name holds at most 59 characters, and ends in a NUL in its field.
    EXPECT_EQ(run(cmd::SetPrintDevice, "f<Ctrl-Y>" + std::string(70, 'n') + "<Enter>"), 1);
    EXPECT_EQ(name(), std::string(59, 'n'));
    EXPECT_EQ(ed().cfg.at(cfg::PrintDeviceName)[59], 0);
    // A shorter name leaves nothing of the longer one behind.
    EXPECT_EQ(run(cmd::SetPrintDevice, "2"), 1);
    EXPECT_EQ(name(), "lpt2");
}

}  // namespace
}  // namespace tovik::print_test
