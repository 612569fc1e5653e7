/*
 * Checks reading and writing of INI files at three levels: the plain profile functions, the
 * program's readers and writers that find the INI folder from a setup path, and the printer switch
 * that rewrites the device line of win.ini. The fixture writes files as code page 949 text or raw
 * bytes, and most tests compare the whole file afterwards, because a write must leave the other
 * lines as they were. A refused or failed write returns false and keeps the old file. Setup values
 * 462 and 460 name the printers to switch to and back to, and must be set before the switch runs.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include <functional>

#include "ChildProcess.h"
#include "DataFolderTest.h"
#include "FullDisk.h"
#include "core/ini/IniFiles.h"
#include "core/printer/PrinterSwitch.h"
#include "core/setup/SetupValues.h"
#include "platform/ini/ProfileFile.h"
#include "platform/text/Cp949.h"

using namespace qel;

class IniTest : public qel::testing::DataFolderTest {
protected:
    QString write(const QString& relative, const QString& content) { return writeBytes(relative, text::toCp949(content)); }
    // Takes bytes as they are, for files that are not valid code page 949 text or are in UTF-16.
    // The open is checked with EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    QString writeBytes(const QString& relative, const QByteArray& content) {
        const QString path = root() + u'/' + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    // The marker keeps a missing file apart from an empty one. Takes a full path, unlike read
    // below, and does not decode, so it can compare line breaks and encodings exactly.
    static QByteArray bytesOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArrayLiteral("<missing>");
    }
    QString read(const QString& relative) {
        QFile f(root() + u'/' + relative);
        return f.open(QIODevice::ReadOnly) ? text::fromCp949(f.readAll()) : QStringLiteral("<missing>");
    }
};

TEST_F(IniTest, ProfileSemantics) {
    const QString path = write(QStringLiteral("db/ini/test.ini"),
                               QStringLiteral("; comment\r\n[영문진단서2]\r\n 주소1 = Seoul, Korea \r\nKEY2=\"quoted\"\r\n"
                                              "empty=\r\n[Other]\r\n주소1=else\r\n"));
    // An empty result alone could mean an empty value or no such key, so the flag tells them
    // apart.
    bool found = false;
    EXPECT_EQ(ini::readProfileString(path, QStringLiteral("영문진단서2"), QStringLiteral("주소1"), 99, &found), QStringLiteral("Seoul, Korea"));
    EXPECT_TRUE(found);
    // Section and key match in any letter case, and one pair of quotes around the value is
    // dropped.
    EXPECT_EQ(ini::readProfileString(path, QStringLiteral("영문진단서2"), QStringLiteral("key2")), QStringLiteral("quoted"));
    EXPECT_EQ(ini::readProfileString(path, QStringLiteral("OTHER"), QStringLiteral("주소1")), QStringLiteral("else"));
    EXPECT_EQ(ini::readProfileString(path, QStringLiteral("Other"), QStringLiteral("none"), 99, &found), QString());
    EXPECT_FALSE(found);

    // The new key goes after the last line of its own section, not at the end of the file. The
    // next call finds [Other] by the name other and leaves the header as written, and an unknown
    // section is appended.
    ASSERT_TRUE(ini::writeProfileString(path, QStringLiteral("영문진단서2"), QStringLiteral("주소2"), QStringLiteral("두번째")));
    ASSERT_TRUE(ini::writeProfileString(path, QStringLiteral("other"), QStringLiteral("주소1"), QStringLiteral("바뀜")));
    ASSERT_TRUE(ini::writeProfileString(path, QStringLiteral("New"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(read(QStringLiteral("db/ini/test.ini")),
              QStringLiteral("; comment\r\n[영문진단서2]\r\n 주소1 = Seoul, Korea \r\nKEY2=\"quoted\"\r\nempty=\r\n주소2=두번째\r\n"
                             "[Other]\r\n주소1=바뀜\r\n[New]\r\nk=v\r\n"));
    // The writer creates a missing file but not a missing folder.
    EXPECT_FALSE(ini::writeProfileString(root() + QStringLiteral("/no/such/folder/x.ini"), QStringLiteral("a"), QStringLiteral("b"),
                                         QStringLiteral("c")));
}

TEST_F(IniTest, WritingChangesOnlyTheBytesOfTheLineItWrites) {
    // Decoding this line and encoding it again would damage it, so the writer has to copy the
    // lines it does not change as bytes.
    const QByteArray utf8 = QStringLiteral("이름=홍길동").toUtf8();  // no valid code page 949 text
    // In the first case "K = 2" becomes "k=v": the line is written anew with the caller's
    // spelling, and gets no break because it had none. An added key goes above the blank line that
    // ends its section. A last line without a break is given one first, or the two lines would run
    // together. New lines take the file's own kind of break, and CR LF if the file is empty.
    const struct {
        const char* name;
        QByteArray before;
        const char* section;
        const char* key;
        QByteArray after;
    } cases[] = {
        {"a key replaced past a UTF-8 line; the breaks of every line kept",
         "[a]\r\nk=1\r\n[u]\n" + utf8 + "\n[b]\r\nK = 2", "b", "k",
         "[a]\r\nk=1\r\n[u]\n" + utf8 + "\n[b]\r\nk=v"},
        {"a key added beside a UTF-8 line of its section",
         "[u]\r\n" + utf8 + "\r\n\r\n[b]\r\n", "u", "k",
         "[u]\r\n" + utf8 + "\r\nk=v\r\n\r\n[b]\r\n"},
        {"a key added after a last line without a break",
         "[a]\nx=y", "a", "k", "[a]\nx=y\nk=v\n"},
        {"a section added to an LF file",
         "[a]\nbad=\x80\xff\n", "new", "k", "[a]\nbad=\x80\xff\n[new]\nk=v\n"},
        {"an empty file", "", "s", "k", "[s]\r\nk=v\r\n"},
    };
    for (const auto& c : cases) {
        const QString path = writeBytes(QStringLiteral("bytes.ini"), c.before);
        ASSERT_TRUE(ini::writeProfileString(path, QString::fromLatin1(c.section), QString::fromLatin1(c.key), QStringLiteral("v")))
            << c.name;
        EXPECT_EQ(bytesOf(path), c.after) << c.name;
    }
}

TEST_F(IniTest, AFileThatCannotBeReadIsNotReplaced) {
    // Permissions do not stop root, so the read below would succeed and the test would prove
    // nothing.
    if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
    const QByteArray before = "[a]\r\nk=1\r\n";
    const QString path = writeBytes(QStringLiteral("locked.ini"), before);
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));  // writable, so only the failed read can stop it
    // If the failed read were taken for an empty file, the write would replace all the content
    // with this one key.
    EXPECT_FALSE(ini::writeProfileString(path, QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("2")));
    // Reading must be allowed again before the comparison, or bytesOf would return its marker for
    // a missing file.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(bytesOf(path), before);
}

TEST_F(IniTest, ReadersOfThePrograms) {
    // The INI folder is found from this path: it is the folder ini beside the database, here
    // DB/ini under the data folder.
    Setup_Value[23] = QStringLiteral("C:\\Qel\\DB\\Medi");
    QDir(root()).mkdir(QStringLiteral("DB"));  // the fees database's folder; the INI folder is made one level below
    // A missing file gives the default, and the read has the side effect checked below.
    EXPECT_EQ(Read_Ini_Value_T(QStringLiteral("x.ini"), QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("dflt")),
              QStringLiteral("dflt"));
    EXPECT_TRUE(QFileInfo(root() + QStringLiteral("/DB/ini")).isDir());  // the missing file made the folder

    const QString longValue = QString(60, u'가');  // 120 bytes
    write(QStringLiteral("DB/ini/x.ini"), QStringLiteral("[s]\r\nk=  value  \r\nempty=\r\nlong=") + longValue + QStringLiteral("\r\nmix=MiXed\r\n"));
    EXPECT_EQ(Read_Ini_Value_T(QStringLiteral("x.ini"), QStringLiteral("S"), QStringLiteral("K"), QString()), QStringLiteral("value"));
    // An empty value counts as no value, so the caller's default is returned just as for a missing
    // key.
    EXPECT_EQ(Read_Ini_Value_T(QStringLiteral("x.ini"), QStringLiteral("s"), QStringLiteral("empty"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(Read_Ini_Value_T(QStringLiteral("x.ini"), QStringLiteral("s"), QStringLiteral("empty"), QString()), QString());
    // Each letter takes two bytes in code page 949. The result is 49 letters, 98 bytes: a long
    // value is cut between letters, so no half letter is left at the end.
    EXPECT_EQ(Read_Ini_Value_T(QStringLiteral("x.ini"), QStringLiteral("s"), QStringLiteral("long"), QString()), QString(49, u'가'));
    // A full path is used as it stands and is not put below the INI folder.
    EXPECT_EQ(Read_Ini_Value_T(QStringLiteral("C:\\Qel\\DB\\ini\\x.ini"), QStringLiteral("s"), QStringLiteral("k"), QString()),
              QStringLiteral("value"));

    write(QStringLiteral("DB/ini/diagnose.ini"), QStringLiteral("[영문진단서2]\r\n주소1=Seoul Jung-gu\r\n"));
    // This reader returns the value in upper case. The change is made on reading; the file keeps
    // the spelling it was given.
    EXPECT_EQ(Read_Diag_Ini_T(QStringLiteral("영문진단서2"), QStringLiteral("주소1"), QString()), QStringLiteral("SEOUL JUNG-GU"));
    EXPECT_TRUE(Write_Diag_Ini(QStringLiteral("영문진단서2"), QStringLiteral("주소2"), QStringLiteral("Korea")));
    EXPECT_EQ(Read_Diag_Ini_T(QStringLiteral("영문진단서2"), QStringLiteral("주소2"), QString()), QStringLiteral("KOREA"));
}

TEST_F(IniTest, DiagIniWithoutItsFolderStoresNothingAndSaysSo) {
    // Only the ini folder itself can be created, not its parent, and this test makes no DB folder.
    // The return value is the only sign of the failure, since no message is shown.
    EXPECT_FALSE(Write_Diag_Ini(QStringLiteral("영문진단서2"), QStringLiteral("주소1"), QStringLiteral("x")));
    EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral("/db/ini")));
    EXPECT_EQ(Read_Diag_Ini_T(QStringLiteral("영문진단서2"), QStringLiteral("주소1"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(IniTest, AValueTheCodePageCannotHoldIsRefusedWithAMessageAndTheFileKept) {
    const QString before = QStringLiteral("[영문진단서2]\r\n주소1=Seoul\r\n");
    write(QStringLiteral("DB/ini/diagnose.ini"), before);
    // The conversion drops this character without reporting an error, so a check for conversion
    // errors alone would store a shortened value.
    const QString tag = QString::fromUcs4(U"Jung-gu\U000E0041");  // a tag the system's table drops silently
    for (const QString& value : {QStringLiteral("Seoul 😀"), tag, QStringLiteral("ᄀ")}) {
        messages.clear();
        EXPECT_FALSE(Write_Diag_Ini(QStringLiteral("영문진단서2"), QStringLiteral("주소1"), value));
        EXPECT_FALSE(Write_Ini_Value(QStringLiteral("diagnose.ini"), QStringLiteral("영문진단서2"), QStringLiteral("주소2"), value));
        // One message from each of the two writers. The first has to name the key so that the user
        // can tell which entry was not stored.
        ASSERT_EQ(messages.shown().size(), 2u);
        EXPECT_TRUE(messages.texts().first().contains(QStringLiteral("주소1"))) << messages.texts().first().toStdString();
        EXPECT_EQ(read(QStringLiteral("DB/ini/diagnose.ini")), before);
    }
    // The section name is held to the code page as well, not just the value.
    EXPECT_FALSE(ini::writeProfileString(root() + QStringLiteral("/DB/ini/diagnose.ini"), QStringLiteral("섹션😀"), QStringLiteral("k"),
                                         QStringLiteral("v")));
    EXPECT_EQ(read(QStringLiteral("DB/ini/diagnose.ini")), before);
}

TEST_F(IniTest, WhatWouldWriteOtherLinesIsRefusedAndTheFileKept) {
    const QString before = QStringLiteral("[windows]\r\ndevice=PDF,qel,PDF\r\n");
    const QString path = write(QStringLiteral("win.ini"), before);
    // Written as it is, the first value would end its own line and open a second [windows] section
    // with another device line. The others would not read back as the entry that was meant: a=b
    // would be split at its first equals sign, ;k would be a comment, [k] a section header, and a
    // bracket inside the section name would close the header early.
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"devices", "Office", "winspool,CUPS\r\n[windows]\r\ndevice=Office"},  // a section of its own
        {"devices", "Office", "a\nb"}, {"devices", "Office", "a\tb"}, {"devices", "Of\nfice", "x"}, {"dev\rices", "k", "x"},
        {"devices", "a=b", "x"},        {"devices", ";k", "x"},         {"devices", "[k]", "x"},       {"devices", "  ", "x"},
        {"dev]ices", "k", "x"},         {"", "k", "x"},
    };
    for (const auto& c : cases) {
        QString refusal;
        // The plain function hands the reason back as text and leaves it to the caller to show it.
        EXPECT_FALSE(ini::writeProfileString(path, QString::fromLatin1(c.section), QString::fromLatin1(c.key),
                                             QString::fromLatin1(c.value), &refusal))
            << c.section << "/" << c.key << "/" << c.value;
        EXPECT_FALSE(refusal.isEmpty());
        EXPECT_EQ(read(QStringLiteral("win.ini")), before);
    }
    messages.clear();
    // The program's writer shows the reason itself, in one message for the one refused call.
    EXPECT_FALSE(Write_Ini_Value(QStringLiteral("C:\\Qel\\win.ini"), QStringLiteral("devices"), QStringLiteral("X"), QStringLiteral("a\r\nb")));
    EXPECT_EQ(messages.shown().size(), 1u);
    // Equals signs and blanks are allowed in a value, since only the first equals sign of a line
    // separates key from value.
    EXPECT_TRUE(ini::writeProfileString(path, QStringLiteral("devices"), QStringLiteral("Office"), QStringLiteral("  spaced = ok ")));
}

TEST_F(IniTest, PrinterSwitching) {
    // The device line holds name, driver and port of the default printer. The [devices] section
    // gives driver and port for each listed name, and the switch joins the two: Cert Printer with
    // winspool,Ne01: becomes the new device line.
    write(QStringLiteral("win.ini"), QStringLiteral("[windows]\r\ndevice=Office,winspool,LPT1:\r\n[devices]\r\n"
                                                    "Cert Printer=winspool,Ne01:\r\nOffice=winspool,LPT1:\r\nPDF=qel,file\r\n"));
    // The blanks around the name have to be trimmed, or it would match no [devices] entry.
    Setup_Value[462] = QStringLiteral(" Cert Printer ");
    Setup_Value[460] = QStringLiteral("Office");
    Set_Diag_Printer();
    EXPECT_EQ(Default_Printer_Name(), QStringLiteral("Cert Printer"));
    EXPECT_TRUE(read(QStringLiteral("win.ini")).contains(QStringLiteral("device=Cert Printer,winspool,Ne01:")));
    Restore_Printer();
    EXPECT_EQ(Default_Printer_Name(), QStringLiteral("Office"));

    {
        Setup_Value[460] = QString();  // blank: the certificate printer stays
        // The scope switches to the certificate printer when it is made and back to the printer of
        // setup value 460 when it ends. With that value blank the end of the block changes
        // nothing, so the same name is expected inside and after it.
        CertificatePrinterScope scope;
        EXPECT_EQ(Default_Printer_Name(), QStringLiteral("Cert Printer"));
    }
    EXPECT_EQ(Default_Printer_Name(), QStringLiteral("Cert Printer"));

    Setup_Value[462] = QString();  // blank: nothing changes
    Set_Diag_Printer();
    EXPECT_EQ(Default_Printer_Name(), QStringLiteral("Cert Printer"));

    Setup_Value[460] = QStringLiteral("Gone");  // not in [devices]: its name alone
    Restore_Printer();
    EXPECT_EQ(Default_Printer_Name(), QStringLiteral("Gone"));
    // The comma stays although neither driver nor port is known.
    EXPECT_TRUE(read(QStringLiteral("win.ini")).contains(QStringLiteral("device=Gone,\r\n")));
}

TEST_F(IniTest, APrinterChosenInTheDialogBecomesTheDefaultWithItsDevicesEntry) {
    // PDF stands only in the device line, which the first choice overwrites. Choosing it in the
    // last case must still give its driver and port, so the order of the cases matters.
    write(QStringLiteral("win.ini"), QStringLiteral("[windows]\r\ndevice=PDF,qel,PDF\r\n[devices]\r\nOffice=winspool,LPT1:\r\n"));
    const struct {
        const char* printer;
        const char* device;
    } cases[] = {
        {"Office", "Office,winspool,LPT1:"},          // listed: its own entry
        {"New Queue", "New Queue,winspool,CUPS"},     // a system printer win.ini does not list yet: listed first
        {"PDF", "PDF,qel,PDF"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Choose_Default_Printer(QString::fromLatin1(c.printer))) << c.printer;
        EXPECT_EQ(Default_Printer_Name(), QString::fromLatin1(c.printer));
        EXPECT_TRUE(read(QStringLiteral("win.ini")).contains(QStringLiteral("device=") + QString::fromLatin1(c.device) + QStringLiteral("\r\n")))
            << c.printer;
    }
    // Choosing a printer that is not listed adds it to [devices], so a later switch by name finds
    // its driver and port there.
    EXPECT_TRUE(read(QStringLiteral("win.ini")).contains(QStringLiteral("New Queue=winspool,CUPS")));
    // setup codes 462 and 460 still switch it around a certificate's print
    Setup_Value[462] = QStringLiteral("Office");
    Setup_Value[460] = QStringLiteral("New Queue");
    {
        CertificatePrinterScope scope;
        EXPECT_EQ(Default_Printer_Name(), QStringLiteral("Office"));
    }
    // The scope has ended, so the printer added a moment ago is the default again.
    EXPECT_EQ(Default_Printer_Name(), QStringLiteral("New Queue"));
}

TEST_F(IniTest, ACertificatePrinterThatCouldNotBeMadeTheDefaultIsTold) {
    const struct {
        const char* printer;
        bool writable;
        bool switched;
    } cases[] = {
        {"Cert Printer", true, true},
        {"", false, true},  // none named: nothing to switch
        {"Cert Printer", false, false},
    };
    // the switch back after the print (setup code 460) tells its failure the same way
    Setup_Value[460] = QStringLiteral("Office");
    for (const auto& c : cases) {
        const QString path = root() + QStringLiteral("/win.ini");
        // The last round may have left either a file or a folder at this path, so both are
        // removed. Otherwise a leftover folder would keep the writable case from creating its
        // file.
        QFile::remove(path);
        QDir(path).removeRecursively();
        if (c.writable)
            write(QStringLiteral("win.ini"), QStringLiteral("[windows]\r\ndevice=Office,winspool,LPT1:\r\n"));
        else
            QDir().mkpath(path);  // a win.ini that cannot be written
        Setup_Value[462] = QString::fromLatin1(c.printer);
        CertificatePrinterScope scope;
        // True also when no printer is named, because nothing was asked for that could fail.
        EXPECT_EQ(scope.switched(), c.switched) << c.printer;
        EXPECT_EQ(scope.error().contains(QStringLiteral("Cert Printer")), !c.switched) << c.printer;
        // The way back is judged on its own: in the second case the switch counts as done, yet the
        // restore fails because Office is named and win.ini cannot be written.
        EXPECT_EQ(scope.restore(), c.writable) << c.printer;
    }
    // Read after the scope has gone, so the text of the last failed restore has to outlive the
    // object.
    EXPECT_TRUE(CertificatePrinterScope::restoreError().contains(QStringLiteral("Office")));
    Setup_Value[460] = QString();  // none named: nothing to restore, no failure
    // win.ini is still a folder here, so success shows that a blank name leads to no write at all.
    EXPECT_TRUE(Restore_Printer());
}

TEST_F(IniTest, AWinIniInUtf16IsReadAndWrittenBackInUtf16WithItsMark) {
    const QString before = QStringLiteral("[windows]\r\ndevice=Office,winspool,LPT1:\r\n[devices]\r\n진료실 프린터=winspool,Ne01:\r\n"
                                          "Office=winspool,LPT1:\r\n");
    const QString after = QStringLiteral("[windows]\r\ndevice=진료실 프린터,winspool,Ne01:\r\n[devices]\r\n진료실 프린터=winspool,Ne01:\r\n"
                                         "Office=winspool,LPT1:\r\n[ports]\r\nLPT1:=\r\n");
    for (const QStringConverter::Encoding encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
        SCOPED_TRACE(encoding == QStringConverter::Utf16LE ? "little-endian" : "big-endian");
        // A new encoder for each call, because an encoder writes the byte order mark only at the
        // start of its output and a reused one would leave it out the second time.
        const auto withMark = [encoding](const QString& text) {
            QStringEncoder e(encoding, QStringConverter::Flag::WriteBom);
            return QByteArray(e(text));
        };
        const QString path = writeBytes(QStringLiteral("win.ini"), withMark(before));
        Setup_Value[462] = QStringLiteral("진료실 프린터");
        // Text decoded as code page 949 would not contain this key, so a match shows that the mark
        // was recognized.
        EXPECT_EQ(Read_Ini_Value_T(kWinIni, QStringLiteral("devices"), QStringLiteral("office"), QString()), QStringLiteral("winspool,LPT1:"));
        ASSERT_TRUE(Set_Diag_Printer());
        EXPECT_EQ(Default_Printer_Name(), QStringLiteral("진료실 프린터"));
        // A null value still writes the key and its equals sign, here "LPT1:=".
        ASSERT_TRUE(ini::writeProfileString(path, QStringLiteral("ports"), QStringLiteral("LPT1:"), QString()));  // a section added
        // The whole file is compared: one mark at the start, the same byte order throughout, and
        // the added section encoded like the rest.
        EXPECT_EQ(bytesOf(path), withMark(after));
    }
}

TEST_F(IniTest, OnAFullDiskEveryIniFileStaysWholeAndOnlyThePrinterSwitchTellsTheFailure) {
    const QString winIni = QStringLiteral("[windows]\r\ndevice=Office,winspool,LPT1:\r\n[devices]\r\nCert Printer=winspool,Ne01:\r\n"
                                          "Office=winspool,LPT1:\r\n");
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QByteArray winIniUtf16(utf16(winIni));
    // Each case pairs a file's starting content with one write that changes it. Both printer
    // directions, both encodings, a new [devices] entry and a file still to be created are
    // covered, since each of them must survive a failed write.
    const struct {
        const char* what;
        const char* file;
        QByteArray before;  // empty: the file is missing
        std::function<bool()> write;
    } cases[] = {
        {"win.ini at a certificate's print", "win.ini", text::toCp949(winIni), [] { return Set_Diag_Printer(); }},
        {"win.ini after the print", "win.ini", text::toCp949(winIni), [] { return Restore_Printer(); }},
        {"win.ini in UTF-16", "win.ini", winIniUtf16, [] { return Set_Diag_Printer(); }},
        {"win.ini from the printer dialog", "win.ini", text::toCp949(winIni),
         [] { return Choose_Default_Printer(QStringLiteral("New Queue")); }},
        {"a program's INI file", "db/ini/x.ini", "[s]\r\nk=1\r\nother=2\r\n",
         [] { return Write_Ini_Value(QStringLiteral("x.ini"), QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("22")); }},
        {"diagnose.ini", "db/ini/diagnose.ini", text::toCp949(QStringLiteral("[영문진단서2]\r\n주소1=Seoul\r\n주소2=Korea\r\n")),
         [] { return Write_Diag_Ini(QStringLiteral("영문진단서2"), QStringLiteral("주소1"), QStringLiteral("Busan")); }},
        {"an INI file not there yet", "db/ini/new.ini", {},
         [] { return Write_Ini_Value(QStringLiteral("new.ini"), QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("v")); }},
    };
    Setup_Value[462] = QStringLiteral("Cert Printer");
    Setup_Value[460] = QStringLiteral("Office");
    // With no room the first byte fails. With eight bytes the write begins and then breaks off,
    // which would leave a torn file if the target were written in place.
    for (const rlim_t room : {rlim_t(0), rlim_t(8)}) {  // no room at all, or room for a part of the file
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", room for " + std::to_string(room) + " bytes");
            const QString path = root() + u'/' + QString::fromLatin1(c.file);
            QDir().mkpath(QFileInfo(path).path());
            QFile::remove(path);
            // For the case without content the file stays absent, and the failed write must not
            // leave an empty one behind.
            if (!c.before.isEmpty()) writeBytes(QString::fromLatin1(c.file), c.before);
            // Hidden files are listed too, so that a temporary file under a hidden name would also
            // be noticed.
            const QStringList filesBefore = QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden);
            // The write runs in a child process, so the shortage and anything changed in memory
            // end with it and the next case starts from the parent's state. The files are shared,
            // which lets the parent check them afterwards.
            const qel::testing::ChildEnd end = qel::testing::runInChild([&] {
                messages.clear();
                bool written = false;
                {
                    qel::testing::FullDisk full(room);
                    written = c.write();
                }
                // Two bits for the exit code: 1 if the write claimed success, 2 if a message was
                // shown, 3 for both. Only 0, a failure returned without a message, is accepted.
                return (written ? 1 : 0) | (messages.shown().empty() ? 0 : 2);
            });
            ASSERT_TRUE(end.exited);
            EXPECT_EQ(end.exitCode, 0) << "1: told as written, 2: a message shown";
            EXPECT_EQ(bytesOf(path), c.before.isEmpty() ? QByteArrayLiteral("<missing>") : c.before);
            EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden), filesBefore);  // nothing left behind
        }
    }
    // with room again every one of them is written
    for (const auto& c : cases) EXPECT_TRUE(c.write()) << c.what;
    // Only the first address changed and the second still follows it directly.
    EXPECT_TRUE(read(QStringLiteral("db/ini/diagnose.ini")).contains(QStringLiteral("주소1=Busan\r\n주소2=Korea")));
    // the switch's failure is told where the print and the printer dialog tell it
    {
        // Declared before the scope and so destroyed after it: the disk is still full when the
        // scope ends.
        qel::testing::FullDisk full;
        CertificatePrinterScope scope;
        EXPECT_FALSE(scope.switched());
        EXPECT_TRUE(scope.error().contains(QStringLiteral("Cert Printer")));
        EXPECT_FALSE(scope.restore());
    }
}
