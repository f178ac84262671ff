#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <string_view>

#include "langfile/IniFile.h"
#include "langfile/MsgINISupp.h"
#include "tests/support/NamedPipe.h"

using langfile::IniFile;
using langfile::TMsgINISupp;
using namespace std::string_view_literals;

namespace {

IniFile Parsed(const char* bytes, int codePage = 1252) {
  IniFile file(codePage);
  file.SetBytes(QByteArray(bytes));
  return file;
}

QString Value(const IniFile& file, const char* section, const char* key) {
  return file.Value(QString::fromLatin1(section), QString::fromLatin1(key))
      .value_or(QStringLiteral("<missing>"));
}

TEST(IniFile, ReadsKeysOfTheirSectionWithTheBlanksAroundCut) {
  const IniFile file = Parsed(
      "; a comment line\r\n[FormMain]\r\nbbtnSearch = &Chercher \r\n\tbbtnExit=\r\n"
      "[ Messages ]\r\nMesg1=a=b\r\nMesg2=\"quoted\"\r\nMesg3=\"open\r\n");
  EXPECT_EQ(Value(file, "FormMain", "bbtnSearch"), QStringLiteral("&Chercher"));
  EXPECT_EQ(Value(file, "FormMain", "bbtnExit"), QString());
  EXPECT_EQ(Value(file, "Messages", "Mesg1"), QStringLiteral("a=b"));
  EXPECT_EQ(Value(file, "Messages", "Mesg2"), QStringLiteral("quoted"));
  EXPECT_EQ(Value(file, "Messages", "Mesg3"), QStringLiteral("\"open"));
  EXPECT_EQ(Value(file, "FormMain", "Mesg1"), QStringLiteral("<missing>"));
}

TEST(IniFile, NamesCompareWithRegardToCase) {
  const IniFile file = Parsed("[FormMain]\nLabel1=x\n[formmain]\nlabel1=y\n");
  EXPECT_EQ(Value(file, "FormMain", "Label1"), QStringLiteral("x"));
  EXPECT_EQ(Value(file, "formmain", "label1"), QStringLiteral("y"));
  EXPECT_EQ(Value(file, "FormMain", "label1"), QStringLiteral("<missing>"));
  EXPECT_EQ(Value(file, "FORMMAIN", "Label1"), QStringLiteral("<missing>"));
}

TEST(IniFile, TheFirstOfTwoEqualNamesWins) {
  const IniFile file = Parsed("[A]\nk=1\nk=2\n[A]\nj=3\n");
  EXPECT_EQ(Value(file, "A", "k"), QStringLiteral("1"));
  EXPECT_EQ(Value(file, "A", "j"), QStringLiteral("<missing>"));
}

TEST(IniFile, UnchangedBytesComeBackAsTheyWere) {
  const QByteArray bytes("  [A] trailing\r\nk = v \nno key here\r\n\r\n;c\n[B]\r\nx=\"y\"");
  IniFile file(1252);
  file.SetBytes(bytes);
  EXPECT_EQ(file.Bytes(), bytes);
}

struct WriteCase {
  const char* name;
  const char* before;
  const char* section;
  const char* key;
  const char* value;
  const char* after;
};

class IniFileWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(IniFileWrite, ChangesOnlyTheLineItIsAbout) {
  const WriteCase& c = GetParam();
  IniFile file = Parsed(c.before);
  file.SetValue(QString::fromLatin1(c.section), QString::fromLatin1(c.key),
                QString::fromLatin1(c.value));
  EXPECT_EQ(file.Bytes(), QByteArray(c.after));
  EXPECT_EQ(Value(file, c.section, c.key), QString::fromLatin1(c.value));
}

INSTANTIATE_TEST_SUITE_P(
    Table, IniFileWrite,
    testing::Values(WriteCase{"NewKeyAfterTheLastKeyOfItsSection",
                              "[A]\r\nk=1\r\n\r\n[B]\r\nj=2\r\n", "A", "n", "new",
                              "[A]\r\nk=1\r\nn=new\r\n\r\n[B]\r\nj=2\r\n"},
                    WriteCase{"NewKeyInTheLastSection", "[A]\nk=1\n[B]\nj=2", "B", "n", "new",
                              "[A]\nk=1\n[B]\nj=2\r\nn=new\r\n"},
                    WriteCase{"NewSectionAtTheEnd", "[A]\r\nk=1\r\n", "C", "n", "x",
                              "[A]\r\nk=1\r\n[C]\r\nn=x\r\n"},
                    WriteCase{"SectionOfAnotherCaseIsAnother", "[a]\r\n", "A", "n", "x",
                              "[a]\r\n[A]\r\nn=x\r\n"},
                    WriteCase{"ExistingKeyRewrittenInPlace", "[A]\nk = 1 \nj=2\n", "A", "k", "3",
                              "[A]\nk=3\nj=2\n"},
                    WriteCase{"EmptyFile", "", "A", "k", "", "[A]\r\nk=\r\n"},
                    WriteCase{"NewKeyInTheFirstOfTwoEqualSections", "[A]\nk=1\n[A]\nj=2\n", "A",
                              "j", "3", "[A]\nk=1\nj=3\r\n[A]\nj=2\n"},
                    WriteCase{"KeyAboveEverySectionIsInNone", "k=0\r\n[A]\r\n", "A", "k", "1",
                              "k=0\r\n[A]\r\nk=1\r\n"},
                    WriteCase{"ExistingKeyFarDownItsSection", "[A]\nk=1\nj=2\nl=3\n\n[B]\nl=4\n",
                              "A", "l", "5", "[A]\nk=1\nj=2\nl=5\n\n[B]\nl=4\n"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

TEST(IniFile, TextsAreInTheFilesCodePage) {
  // "Suchen" in German needs no code page; these do.
  IniFile russian = Parsed("[FormMain]\r\nbbtnExit=\xCE\xF2\xEC\xE5\xED\xE0\r\n", 1251);
  EXPECT_EQ(Value(russian, "FormMain", "bbtnExit"), QStringLiteral(u"Отмена"));
  // In Shift-JIS a trail byte may be ']' (0x5D) or '[' (0x5B): the line is still a key line.
  IniFile japanese = Parsed("[FormMain]\r\nLabel1=\x83\x5D\x83\x5B\r\n", 932);
  EXPECT_EQ(Value(japanese, "FormMain", "Label1"), QStringLiteral(u"ゾゼ"));
  japanese.SetValue(QStringLiteral("FormMain"), QStringLiteral("bbtnExit"),
                    QStringLiteral(u"キャンセル"));
  EXPECT_EQ(japanese.Bytes(), QByteArray("[FormMain]\r\nLabel1=\x83\x5D\x83\x5B\r\nbbtnExit="
                                         "\x83\x4C\x83\x83\x83\x93\x83\x5A\x83\x8B\r\n"));
}

// How a value's text is read from its line: the blanks around it cut, matching quotes of either
// kind taken off, and the value ended at a NUL.
struct ValueCase {
  const char* name;
  std::string_view line;
  const char16_t* value;
};

class ValueRead : public testing::TestWithParam<ValueCase> {};

TEST_P(ValueRead, FromItsLine) {
  IniFile file(1252);
  const std::string_view line = GetParam().line;
  file.SetBytes("[A]\r\n" + QByteArray(line.data(), static_cast<qsizetype>(line.size())) + "\r\n");
  EXPECT_EQ(Value(file, "A", "k"), QString::fromUtf16(GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(Table, ValueRead,
                         testing::Values(ValueCase{"Plain", "k=a b", u"a b"},
                                         ValueCase{"BlanksCut", "k = \ta b \t", u"a b"},
                                         ValueCase{"DoubleQuotesTakenOff", "k=\" a \"", u" a "},
                                         ValueCase{"SingleQuotesTakenOff", "k=' a '", u" a "},
                                         ValueCase{"QuotesOfTwoKindsKept", "k=\"a'", u"\"a'"},
                                         ValueCase{"OneQuoteAloneKept", "k='", u"'"},
                                         ValueCase{"QuotesInsideKept", "k=a'b'c", u"a'b'c"},
                                         ValueCase{"EndedAtANul", "k=Nom\0 cach\xE9"sv, u"Nom"},
                                         ValueCase{"QuotedEndedAtANul", "k='ab\0c'"sv, u"ab"}),
                         [](const testing::TestParamInfo<ValueCase>& info) {
                           return std::string(info.param.name);
                         });

// A file that begins with a byte-order mark is read in that encoding, whatever the code page, and
// what is added to it is written in it too.
struct EncodingCase {
  const char* name;
  const char* mark;
  QStringConverter::Encoding encoding;
};

class IniFileEncoding : public testing::TestWithParam<EncodingCase> {};

TEST_P(IniFileEncoding, ReadAndGrownInTheFilesOwn) {
  const EncodingCase& c = GetParam();
  const auto encoded = [&c](const QString& text) {
    return QByteArray(QStringEncoder(c.encoding).encode(text));
  };
  const QByteArray bytes =
      c.mark + encoded(QStringLiteral(u"[FormMain]\r\nbbtnExit=&Annuler l’été\r\n\r\n[B]\r\n"));
  for (const int codePage : {1252, 932}) {
    IniFile file(codePage);
    file.SetBytes(bytes);
    EXPECT_TRUE(file.Decodable());
    EXPECT_EQ(Value(file, "FormMain", "bbtnExit"), QStringLiteral(u"&Annuler l’été"));
    EXPECT_EQ(file.Bytes(), bytes);
    EXPECT_TRUE(file.Holds(QStringLiteral(u"Größe Ω ゾ")));
    file.SetValue(QStringLiteral("FormMain"), QStringLiteral("Label1"), QStringLiteral(u"Größe Ω"));
    file.SetValue(QStringLiteral("C"), QStringLiteral("k"), QStringLiteral(u"ゾ"));
    EXPECT_EQ(file.Bytes(),
              c.mark + encoded(QStringLiteral(u"[FormMain]\r\nbbtnExit=&Annuler l’été\r\n"
                                              u"Label1=Größe Ω\r\n\r\n[B]\r\n[C]\r\nk=ゾ\r\n")));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, IniFileEncoding,
    testing::Values(EncodingCase{"Utf16LittleEndian", "\xFF\xFE", QStringConverter::Utf16LE},
                    EncodingCase{"Utf16BigEndian", "\xFE\xFF", QStringConverter::Utf16BE},
                    EncodingCase{"Utf8", "\xEF\xBB\xBF", QStringConverter::Utf8}),
    [](const testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.name); });

// Bytes that are no text in the file's encoding: read for what the rest holds, never written.
TEST(IniFile, AFileThatDoesNotDecodeIsReadButNeverWritten) {
  struct Case {
    const char* name;
    QByteArray bytes;
    int codePage;
  };
  const QByteArray utf16 = QStringEncoder(QStringConverter::Utf16LE).encode(u"[A]\r\nk=v\r\n");
  const Case cases[] = {
      {"UTF-16 of an odd length", "\xFF\xFE" + utf16 + "x", 1252},
      {"UTF-8 with a byte of another code page", "\xEF\xBB\xBF[A]\r\nk=v\r\nj=\xE9t\xE9\r\n", 1252},
      {"Shift-JIS with a lead byte at the end", "[A]\r\nk=v\r\nj=\x83", 932},
      {"Shift-JIS with a byte it leaves undefined", "[A]\r\nk=v\r\nj=\xA0\r\n", 932},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Wireless.jpn"));
    {
      QFile out(path);
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(c.bytes);
    }
    IniFile file(c.codePage);
    ASSERT_TRUE(file.Load(path));
    EXPECT_FALSE(file.Decodable());
    EXPECT_EQ(Value(file, "A", "k"), QStringLiteral("v"));
    file.SetValue(QStringLiteral("A"), QStringLiteral("n"), QStringLiteral("new"));
    EXPECT_FALSE(file.Save(path));
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), c.bytes);
  }
  // The same files mended decode, and are written.
  IniFile mended(932);
  mended.SetBytes("[A]\r\nk=v\r\nj=\x83\x5D\r\n");
  EXPECT_TRUE(mended.Decodable());
}

struct MessageCase {
  const char* name;
  const char* value;
  const char* text;
};

class MessageText : public testing::TestWithParam<MessageCase> {};

TEST_P(MessageText, BreaksLinesAtEachQuote) {
  EXPECT_EQ(TMsgINISupp::MessageText(QString::fromLatin1(GetParam().value)),
            QString::fromLatin1(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Table, MessageText,
    testing::Values(MessageCase{"NoQuoteTakenWhole", "One line only.", "One line only."},
                    MessageCase{"OneMark", "First.\"#13#10\"Second.", "First.\r\nSecond."},
                    MessageCase{"TwoMarks", "A\"#13#10\"\"#13#10\"B", "A\r\n\r\nB"},
                    MessageCase{"TextAfterTheLastMarkKept", "A\"#13#10\"B\"#13#10\"tail",
                                "A\r\nB\r\ntail"},
                    MessageCase{"MarkCutShortAtTheEnd", "A\"#13", "A\r\n"},
                    MessageCase{"Empty", "", ""}),
    [](const testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

struct FixtureCase {
  const char* file;
  int codePage;
  const char16_t* cancel;
  const char16_t* deviceColumn;
};

class LanguageFixture : public testing::TestWithParam<FixtureCase> {};

TEST_P(LanguageFixture, ReadsInItsCodePage) {
  const FixtureCase& c = GetParam();
  IniFile file(c.codePage);
  ASSERT_TRUE(file.Load(QStringLiteral(WL_LANGUAGE_FIXTURES "/") + QLatin1String(c.file)));
  EXPECT_TRUE(file.Decodable());
  EXPECT_EQ(file.Value(QStringLiteral("FormMain"), QStringLiteral("bbtnExit")),
            QString::fromUtf16(c.cancel));
  EXPECT_EQ(file.Value(QStringLiteral("Messages"), QStringLiteral("Caption1")),
            QString::fromUtf16(c.deviceColumn));
  // Nothing changed, nothing rewritten: the bytes are the file's.
  QFile raw(QStringLiteral(WL_LANGUAGE_FIXTURES "/") + QLatin1String(c.file));
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.Bytes(), raw.readAll());
}

// A language file that is not there, or no regular file, reads as an empty one, at once: a named
// pipe in its place must not hold the program up.
TEST(IniFile, WhatIsNoRegularFileReadsAsEmptyWithoutWaiting) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pipe = dir.filePath(QStringLiteral("Wireless.fra"));
  ASSERT_TRUE(testsupport::MakeNamedPipe(pipe));
  const QString folder = dir.filePath(QStringLiteral("Wireless.deu"));
  ASSERT_TRUE(QDir().mkdir(folder));
  for (const QString& path : {pipe, folder, dir.filePath(QStringLiteral("Wireless.ita"))}) {
    SCOPED_TRACE(path.toStdString());
    IniFile file = Parsed("[FormMain]\r\nbbtnExit=&Annuler\r\n");
    EXPECT_TRUE(testsupport::EndsWithoutWaitingOn(pipe, [&] { EXPECT_FALSE(file.Load(path)); }))
        << "waited on the file";
    EXPECT_EQ(Value(file, "FormMain", "bbtnExit"), QStringLiteral("<missing>"));
    EXPECT_TRUE(file.Bytes().isEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LanguageFixture,
    testing::Values(FixtureCase{"Wireless.fra", 1252, u"&Annuler", u"Périphérique"},
                    FixtureCase{"Wireless.deu", 1252, u"&Abbrechen", u"Gerät"},
                    FixtureCase{"Wireless.ita", 1252, u"&Annulla", u"Dispositivo"},
                    FixtureCase{"Wireless.esp", 1252, u"&Cancelar", u"Dispositivo"},
                    FixtureCase{"Wireless.rus", 1251, u"&Отмена", u"Устройство"},
                    FixtureCase{"Wireless.kor", 949, u"취소(&C)", u"장치"},
                    FixtureCase{"Wireless.jpn", 932, u"キャンセル(&C)", u"デバイス"}),
    [](const testing::TestParamInfo<FixtureCase>& info) {
      return std::string(info.param.file).substr(9);
    });

}  // namespace
