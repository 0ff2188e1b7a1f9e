/*
 * Asks a new champion for a name and hands back a copy of the settings with it in the record of
 * the level played. Edit builds the dialog, shows it and then reads the result, which Form_Unload
 * sets from the text box.
 */
#include "settings/dlgCongrat.h"

#include <utility>

using modSettings::NoName;

namespace {
// Characters, not bytes, of a UTF-8 text.
int32_t CharCount(const std::string& text)
{
    int32_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}

std::optional<modSettings::Settings> dlgCongrat::Edit(tk::MainForm& owner, const modSettings::Settings& settings)
{
    dlgCongrat dialog(settings);
    dialog.Show(owner);
    return dialog.Result();
}

dlgCongrat::dlgCongrat(modSettings::Settings settings) : settings_(std::move(settings))
{
    SetCaption("Примите поздравления!");
    SetClientSize(196, 156);
    cmdOk.SetDefault(true);
    cmdOk.Click = [this] { cmdOk_Click(); };
}

void dlgCongrat::Form_Load()
{
    std::string text = "Поздравляю Вы стали чемпионом среди ";
    switch (settings_.Rang) {
    case 0: text += "новичков."; break;
    case 1: text += "любителей."; break;
    case 2: text += "профессионалов."; break;
    // Any other level leaves the sentence without its last word.
    default: break;
    }
    text += "\r\nВведите свое имя:";
    Label1.SetCaption(text);
    // Selected whole, so that the first key typed replaces it.
    Text1.SetText(NoName);
    Text1.SetSelStart(0);
    Text1.SetSelLength(CharCount(NoName));
}

void dlgCongrat::Form_Unload(int16_t& Cancel)
{
    (void)Cancel;
    // Only a preset level has a record to hold the name.
    const int16_t level = settings_.Rang;
    // Checked before the cast to size_t, which would turn -1 into a huge index.
    if (level < 0 || level >= int16_t(settings_.Records.size())) return;
    modSettings::Settings named = settings_;
    named.Records[size_t(level)].Name = Text1.Text();
    result_ = std::move(named);
}

void dlgCongrat::cmdOk_Click()
{
    Unload();
}
