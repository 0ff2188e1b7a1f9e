// The store's INI text against Qt's own settings files, which every earlier store was written
// in: the same text for what the game saves, the same values read back from any file.
#include "toolkit/shared/IniText.h"

#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <random>

namespace {

class IniTextTest : public ::testing::Test {
protected:
    QString Write(const std::string& text)
    {
        const QString path = dir_.filePath(QString::number(++files_) + ".ini");
        std::ofstream(path.toStdString(), std::ios::binary) << text;
        return path;
    }
    static std::string Read(const QString& path)
    {
        std::ifstream in(path.toStdString(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // What Qt writes when the given entries are set over the given file.
    std::string QtRender(const std::string& file, const std::map<std::string, std::string>& saved)
    {
        const QString path = Write(file);
        {
            QSettings settings(path, QSettings::IniFormat);
            for (const auto& [key, value] : saved)
                settings.setValue(QString::fromStdString(key), QString::fromStdString(value));
        }
        return Read(path);
    }
    // What the Linux store has always given the game for each key Qt finds.
    std::map<std::string, std::optional<std::string>> QtValues(const std::string& file, bool& wellFormed)
    {
        QSettings settings(Write(file), QSettings::IniFormat);
        std::map<std::string, std::optional<std::string>> values;
        for (const QString& key : settings.allKeys()) {
            const QVariant value = settings.value(key);
            if (!value.isValid()) values[key.toStdString()] = std::nullopt;
            else if (value.typeId() == QMetaType::QStringList)
                values[key.toStdString()] = value.toStringList().join(QStringLiteral(", ")).toStdString();
            else values[key.toStdString()] = value.toString().toStdString();
        }
        wellFormed = settings.status() == QSettings::NoError;
        return values;
    }
    void ExpectSameReading(const std::string& file)
    {
        bool wellFormed = true;
        const auto expected = QtValues(file, wellFormed);
        const tk::ini::Document document = tk::ini::Parse(file);
        EXPECT_EQ(document.wellFormed, wellFormed) << file;
        std::map<std::string, std::optional<std::string>> ours;
        for (const tk::ini::Entry& entry : document.entries) ours[entry.path] = tk::ini::Value(document, entry.path);
        EXPECT_EQ(ours, expected) << ::testing::PrintToString(file);
    }

    QTemporaryDir dir_;
    int files_ = 0;
};

const std::vector<std::string> kValues = {
    " 8", " 999", "-5", "Неизвестен", "", " ", "a ", "  Пётр \"Краб\" = ; ,\nвторая строка", "tab\there",
    "back\\slash", "@Variant(abc)", "@@", "@", "a,b", "a;b", "a=b", std::string("nul\0inside", 10),
    std::string("\0", 1), std::string("x\0" "1", 3), "\x01" "2", "\x1b[31m", "\x7f", "😀 ё", "&H10 #hash 'q'",
    "\u202eRTL", "\r\n", "\"quoted\"", "@ByteArray(x)", "ends with \\",
};

TEST_F(IniTextTest, WritesWhatQtWritesForTheGamesEntries)
{
    std::map<std::string, std::string> saved;
    for (const char* key : {"SizeX", "SizeY", "KolMines", "Rang"}) saved[std::string("Settings/") + key] = " 8";
    for (size_t i = 0; i < kValues.size(); ++i) saved["Records/Name" + std::to_string(i)] = kValues[i];
    EXPECT_EQ(tk::ini::Render({}, saved), QtRender("", saved));
    for (const std::string& value : kValues) {
        const std::map<std::string, std::string> one = {{"Records/Name0", value}};
        EXPECT_EQ(tk::ini::Render({}, one), QtRender("", one)) << value;
    }
}

TEST_F(IniTextTest, MergesIntoAFileInQtsOrder)
{
    const std::string file =
        "; a comment\n[Settings]\nSizeY=\" 9\"\nOther=keep me, and me\n\n[Odd%20Section]\nK%U0416=\\x41\n"
        "[Records]\nTime2=\" 5\"\nName2=@Rect(1 2 3 4)\n[General]\nloose=1\n";
    const std::map<std::string, std::string> saved = {
        {"Settings/SizeX", " 12"}, {"Settings/SizeY", " 10"}, {"Records/Name2", "Зоя"}, {"New/Key", "v"}, {"top", "t"}};
    ASSERT_TRUE(tk::ini::Parse(file).wellFormed);
    EXPECT_EQ(tk::ini::Render(tk::ini::Parse(file), saved), QtRender(file, saved));
}

TEST_F(IniTextTest, ReadsWhatQtReads)
{
    const std::vector<std::string> files = {
        "[Settings]\nSizeX=\" 8\"\nRang=3\n",
        "[Settings]\nRang=3\n[Records]\nName0=a\n[Settings]\nRang=4\nSizeX=2\n",
        "[Settings]\nSizeX=@ByteArray(12)\nSizeY=9, 10\nKolMines=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x2\\0\\0\\0\\x5)\n"
        "Rang=@ByteArray(3)\n[Records]\nName0=@Rect(1 2 3 4)\nTime0=@Size(5 6)\nName1=список, из двух\n"
        "Time1=@Invalid()\nName2=@Invalid()\nTime2=@Variant(\\0\\0\\0\\n\\xff\\xff\\xff\\xff)\n"
        "N3=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\nN4=@String(x)\nN5=@@x\nN6=@Point(1)\nN7=@Other(1)\n",
        "[Settings]\nSizeX=\xff\xfe 12\nRang=\xc3(\n[Rec\xc0rds]\nName1=\x80\n",
        std::string("[Settings]\nSizeX=1\0" "2\nSizeY=\x01\x02\x1b[31m\nKolMines=\t\r\x0b" "20\nRang=3\0\n[Rec\0ords]\nT=\x7f\n", 74),
        "[Records]\nName0=Неизвестен\nTime0=\" 999\"\n\n[Settings]\nKolMines=\" 40\"\nSizeY=\" 1",
        "no section line\n[Settings]\nSizeX=1\n",
        "[Unclosed\nk=v\n",
        "[Settings]\nk=\"multi\nline\" tail  \nq=a\\\nb\nr=\\x41\\102\\?\\z end  \\\ns = spaced  \n",
        "\xEF\xBB\xBF[Settings]\nk = v ; not a comment\n;k2=hidden\nk3=\"a\" , \"b\" ,c\n",
        "[general]\na=1\n[%General]\nb=2\n[A\\B]\nc=3\n",
        "",
        "=\n[S]\n=x\n",
    };
    for (const std::string& file : files) ExpectSameReading(file);
}

TEST_F(IniTextTest, ReadsRandomTextsAsQtDoes)
{
    // Texts made of the format's own punctuation, escapes, keys and bytes of every kind.
    const std::vector<std::string> pieces = {
        "[", "]", "[Settings]", "[Records]", "\n", "\r\n", "\r", "=", "\"", "\\", "\\x4", "\\101", "\\n", ";", ",",
        " ", "\t", "SizeX", "Name0", "%20", "%U0416", "@ByteArray(", "@Invalid()", "@@", ")", "a", "Ж", "\xff",
        "\xd0", std::string("\0", 1), "\x01", "1", "e", "\\\n",
    };
    std::mt19937 random(7);
    for (int round = 0; round < 400; ++round) {
        std::string file;
        const int n = int(random() % 40);
        for (int k = 0; k < n; ++k) file += pieces[random() % pieces.size()];
        ExpectSameReading(file);
        if (HasFailure()) break;
    }
}

TEST_F(IniTextTest, WritesRandomValuesAsQtDoes)
{
    const std::vector<std::string> pieces = {" ", "\t", "\"", "\\", ",", ";", "=", "@", "0", "a", "F", "Ж", "😀",
                                             std::string("\0", 1), "\x01", "\x1f", "\x7f", "\n", "\r", "x"};
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        std::string value;
        const int n = int(random() % 12);
        for (int k = 0; k < n; ++k) value += pieces[random() % pieces.size()];
        const std::map<std::string, std::string> one = {{"Records/Name1", value}};
        ASSERT_EQ(tk::ini::Render({}, one), QtRender("", one)) << value;
        // And it reads back as it was saved.
        EXPECT_EQ(tk::ini::Value(tk::ini::Parse(tk::ini::Render({}, one)), "Records/Name1"), value);
    }
}

}

namespace {

// Every entry of a document: its path, list marker and raw texts.
std::map<std::string, std::pair<bool, std::vector<std::string>>> Entries(const tk::ini::Document& document)
{
    std::map<std::string, std::pair<bool, std::vector<std::string>>> all;
    for (const tk::ini::Entry& entry : document.entries) all[entry.path] = {entry.list, entry.raw};
    return all;
}

// Keys and sections of other programs that the reader accepts, among them names with empty
// parts that the game itself never asks for: each must come back from the written file as it
// was, close after close, beside the game's own entries.
TEST(IniTextRoundTripTest, ForeignEntriesSurviveEveryClose)
{
    std::vector<std::string> files;
    for (const std::string key : {"b/", "a//b", "/c", "d/e/", "//", "/", "", "f\\\\", "b\\/", "%2F", " g / ", "h%5C", "ж/"})
        files.push_back("[Other]\nKeep=me\n" + key + "=1\n[Settings]\nRang=1\n");
    for (const std::string header : {"[]", "[%GenerAl]", "[%general]", "[GENERAL]", "[%25General]"})
        files.push_back(header + "\nKeep=me\n[General]\nKeep=too\n[Settings]\nRang=1\n");
    const std::map<std::string, std::string> saved = {{"Settings/Rang", " 1"}, {"Records/Name0", "Пётр"}};
    for (const std::string& file : files) {
        const tk::ini::Document read = tk::ini::Parse(file);
        ASSERT_TRUE(read.wellFormed) << file;
        const std::string first = tk::ini::Render(read, saved);
        const tk::ini::Document again = tk::ini::Parse(first);
        EXPECT_TRUE(again.wellFormed) << file << " was written as " << first;
        auto expected = Entries(read);
        for (const auto& [path, value] : saved) expected[path] = {false, {value}};
        EXPECT_EQ(Entries(again), expected) << file << " was written as " << first;
        EXPECT_EQ(tk::ini::Render(again, saved), first) << file << ": the second close wrote another text";
    }
}

// The processor time of this thread alone, so that other work on the machine does not count.
double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// A store another program filled with sections: read and written in a moment, not in a time
// that grows with the square of their number (eighty thousand took most of a minute).
TEST(IniTextSizeTest, AStoreOfManySectionsIsReadAndWrittenInLinearTime)
{
    constexpr int sections = 80000;
    std::string file;
    for (int i = 0; i < sections; ++i) file += "[Other" + std::to_string(i) + "]\nKey=" + std::to_string(i) + "\n";
    file += "[Other7]\nMore=x\n";   // a section that occurs twice still gathers both parts
    const double start = ThreadSeconds();
    const tk::ini::Document read = tk::ini::Parse(file);
    const std::string written = tk::ini::Render(read, {{"Settings/Rang", " 1"}});
    const double seconds = ThreadSeconds() - start;
    ASSERT_TRUE(read.wellFormed);
    EXPECT_EQ(read.entries.size(), size_t(sections) + 1);
    EXPECT_EQ(tk::ini::Value(read, "Other7/More"), "x");
    EXPECT_EQ(tk::ini::Value(read, "Other79999/Key"), "79999");
    EXPECT_NE(written.find("[Other7]\nKey=7\nMore=x\n"), std::string::npos);
    EXPECT_LT(seconds, 15.0) << "reading and writing " << sections << " sections";
}

}
