#include "settings/dlgCongrat.h"

#include "settings/modSettings.h"

using namespace modSettings;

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

dlgCongrat::dlgCongrat()
{
    SetCaption("Примите поздравления!");
    SetClientSize(196, 156);
    cmdOk.SetDefault(true);
    cmdOk.Click = [this] { cmdOk_Click(); };
}

void dlgCongrat::Form_Load()
{
    std::string text = "Поздравляю Вы стали чемпионом среди ";
    switch (Rang) {
    case 0: text += "новичков."; break;
    case 1: text += "любителей."; break;
    case 2: text += "профессионалов."; break;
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
    if (Rang >= 0 && Rang < int16_t(Records.size())) Records[size_t(Rang)].Name = Text1.Text();
}

void dlgCongrat::cmdOk_Click()
{
    Unload();
}
