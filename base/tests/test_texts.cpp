/*
 * Checks the text helpers for payments and accounts: cleaning and splitting purpose texts,
 * validating input, and mapping access kinds and account types to names, keys and icons. Most
 * tests run a table of inputs and expected results, with the case traced so a failure can be
 * found. Several helpers change their arguments in place, so the loops work on fresh copies of the
 * table values. Where a helper may show a message, a scripted handler is installed first and its
 * recorded requests are examined afterwards.
 */
#include "base/AccountTexts.h"
#include "base/MsgBox.h"
#include "base/PaymentTexts.h"

#include <gtest/gtest.h>

using namespace px;

TEST(PaymentTexts, CleanZweckText)
{
    // The result ranks what happened: 0 for an unchanged text, 1 when characters were merely
    // replaced or the text was shortened, 2 as soon as one was removed. "Müller & Söhne!" has both
    // umlauts and a removed "!", so 2 wins. max applies after the umlauts are spelled out: "ÄÖÜ"
    // becomes "AeOeUe" and is cut to "AeOe" at 4.
    struct Case { const char* in; int max; const char* out; int result; };
    const Case cases[] = {
        {"Müller & Söhne!", 27, "Mueller & Soehne", 2},
        {"Straße", 27, "Strasse", 1},
        {"Miete 03/2006", 27, "Miete 03/2006", 0},
        {"ÄÖÜ", 4, "AeOe", 1},
        {"a_b#c", 27, "abc", 2},
        {"", 27, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        QString t = QString::fromUtf8(c.in);
        EXPECT_EQ(CleanZweckText(t, c.max), c.result);
        EXPECT_EQ(t, QString::fromUtf8(c.out));
    }
}

TEST(PaymentTexts, CheckZweckZeichenTellsOnlyWhenCharactersWentAway)
{
    auto handler = std::make_shared<ScriptedMsgBoxHandler>();
    // Must be in place before the first call, since the test reads the messages from this
    // handler's list.
    ScopedMsgBoxHandler scope(handler);
    QString t = QStringLiteral("Müller");
    EXPECT_EQ(CheckZweckZeichen(t, 27), 1);
    // Replacing the umlaut gives result 1, which is no reason to tell the user.
    EXPECT_TRUE(handler->requests().isEmpty());
    t = QStringLiteral("Rechnung #12");
    EXPECT_EQ(CheckZweckZeichen(t, 27), 2);
    EXPECT_EQ(t, QStringLiteral("Rechnung 12"));
    // Counts over both calls, so this also shows that the second one sent exactly one message.
    // ASSERT is needed because first() below must not run on an empty list.
    ASSERT_EQ(handler->requests().size(), 1);
    const MsgBoxRequest& r = handler->requests().first();
    EXPECT_EQ(r.kind, mtInformation);
    EXPECT_EQ(r.buttons, mbOk);
    EXPECT_TRUE(r.text.startsWith(QStringLiteral("Es dürfen nur folgende Zeichen verwendet werden:\r\n0..9\r\n")));
    EXPECT_TRUE(r.text.endsWith(QStringLiteral("und das Leerzeichen\r\n\r\nUngültige Zeichen wurden entfernt.")));
}

TEST(PaymentTexts, StripInvalidCharsKeepsTheSelection)
{
    // start and len describe the selection before and after. In "A#b!c" the selection 0, 3 covers
    // "A#b"; losing the "#" leaves length 2, while the "!" at index 3 lies behind it. In "#Ab" the
    // removed character sits before the selection, so the start moves from 1 to 0 and the length
    // stays.
    struct Case { const char* in; int start; int len; const char* out; int outStart; int outLen; };
    const Case cases[] = {
        {"Ab#c", 4, 0, "Abc", 3, 0},       // caret at the end
        {"#Ab", 1, 2, "Ab", 0, 2},         // removed before the selection
        {"A#b!c", 0, 3, "Abc", 0, 2},      // removed inside; the one after changes nothing
        {"Größe\t1", 0, 0, "Größe1", 0, 0}, // umlauts and ß stay, control characters go
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        QString t = QString::fromUtf8(c.in);
        int s = c.start, l = c.len;
        StripInvalidChars(t, s, l);
        EXPECT_EQ(t, QString::fromUtf8(c.out));
        EXPECT_EQ(s, c.outStart);
        EXPECT_EQ(l, c.outLen);
    }
}

TEST(PaymentTexts, LinesAndSmallConversions)
{
    const QString forty = QStringLiteral("  Miete Wohnung Hauptstr. 1  Maerz 2006 ");
    ASSERT_EQ(forty.size(), 40);
    EXPECT_EQ(GetZweckZeile(0, forty), QStringLiteral("Miete Wohnung Hauptstr. 1"));
    EXPECT_EQ(GetZweckZeile(1, forty), QStringLiteral("  Maerz 2006")); // leading blanks stay after line 0
    EXPECT_EQ(GetZweckZeile(1, QStringLiteral("x").repeated(27) + QStringLiteral("  y")), QStringLiteral("  y"));
    EXPECT_EQ(GetZweckZeile(-1, forty), QString());
    EXPECT_EQ(GetZweckZeile(2, forty), QString());
    const QString s27 = QStringLiteral("a").repeated(27);
    // The result has 27 characters in all three cases: an exact fit stays, 30 are cut, and 2 are
    // filled up with 25 blanks.
    EXPECT_EQ(PadVerwendungszweck(s27), s27);
    EXPECT_EQ(PadVerwendungszweck(s27 + QStringLiteral("bcd")), s27);
    EXPECT_EQ(PadVerwendungszweck(QStringLiteral("ab")), QStringLiteral("ab") + QString(25, QLatin1Char(' ')));

    // The character is replaced in place, and the return value tells whether that happened, so an
    // ordinary "x" must give false and stay as it is.
    for (const QChar c : {QChar(u'\t'), QChar(u'"'), QChar(u'\'')}) {
        QChar k = c;
        EXPECT_TRUE(FilterKeyChar(k));
        EXPECT_EQ(k, QLatin1Char(' '));
    }
    QChar k = QLatin1Char('x');
    EXPECT_FALSE(FilterKeyChar(k));
    EXPECT_EQ(k, QLatin1Char('x'));
    EXPECT_EQ(RemoveBlanks(QStringLiteral(" 12 34 ")), QStringLiteral("1234"));
    EXPECT_EQ(RemoveQuotes(QStringLiteral("a\"b'c")), QStringLiteral("a b c"));
    // CR and LF are replaced one by one, each by three dots, so a CR LF pair gives six.
    EXPECT_EQ(ErsteZeile(QStringLiteral("a\r\nb\nc")), QStringLiteral("a......b...c"));
    EXPECT_EQ(StripHtmlTags(QStringLiteral("<b>Saldo</b> 5")), QStringLiteral("Saldo 5"));
    // A tag runs from the first "<" to the next ">", so "<<b>" goes as one piece and the later ">"
    // stays. A "<" without a closing ">" is kept, as the next check shows.
    EXPECT_EQ(StripHtmlTags(QStringLiteral("<<b>x>y")), QStringLiteral("x>y"));
    EXPECT_EQ(StripHtmlTags(QStringLiteral("Betrag < 5")), QStringLiteral("Betrag < 5"));
    EXPECT_EQ(AddTrennlinien(QStringLiteral("x")), QString(64, QLatin1Char('-')) + QStringLiteral("\r\nx\r\n")
                                                        + QString(64, QLatin1Char('-')));
    EXPECT_TRUE(CheckKdFeldText(QStringLiteral("12345678901")));
    EXPECT_TRUE(CheckKdFeldText(QStringLiteral("12 3")));
    EXPECT_FALSE(CheckKdFeldText(QStringLiteral("1234567890")));
}

TEST(PaymentTexts, ValidateEditDigits)
{
    // With strip set, non-digits go first and the length is checked on what is left: "12a" shrinks
    // to 2 characters and misses the minimum of 3. A text that is too long is reported but not
    // cut. ok goes in and out, which lets several checks share one flag.
    struct Case { const char* in; bool strip; int min; int max; bool okIn; const char* out; bool okOut; };
    const Case cases[] = {
        {"12 34-5", true, 1, 10, true, "12345", true},
        {"12a", true, 3, 10, true, "12", false},   // too short after stripping
        {"12a", false, 3, 10, true, "12a", true},  // not stripped: length counts as it is
        {"123456", true, 1, 5, true, "123456", false},
        {"123", true, 1, 5, false, "123", false},  // a cleared flag stays cleared
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        QString t = QString::fromUtf8(c.in);
        bool ok = c.okIn;
        ValidateEditDigits(t, c.strip, c.min, c.max, ok);
        EXPECT_EQ(t, QString::fromUtf8(c.out));
        EXPECT_EQ(ok, c.okOut);
    }
}

TEST(AccountTexts, AccessKinds)
{
    // Numbers 0 to 7 must survive the way to the key and back; 8 is past the end and falls back to
    // kind 0. The key must also survive the way through its display text.
    for (int n = 0; n <= 8; ++n) {
        SCOPED_TRACE(n);
        const QString key = ZugangsartName(n);
        EXPECT_EQ(ZugangsartNummer(key), n == 8 ? 0 : n);
        EXPECT_EQ(ZugangsartSchluessel(ZugangsartAnzeige(key), false), key);
    }
    EXPECT_EQ(ZugangsartName(-3), QStringLiteral("Offline"));
    EXPECT_EQ(ZugangsartBeschreibung(QStringLiteral("HBCI_PLUS")), QStringLiteral("FinTS (HBCI) PIN/TAN"));
    EXPECT_EQ(ZugangsartBeschreibung(QStringLiteral("Offline")), QStringLiteral("Offline"));
    EXPECT_EQ(ZugangsartText(QStringLiteral("5")), QStringLiteral("PIN/TAN OpenVeltrum"));
    // An empty text and an unreadable one are treated differently: the first gives "Internet", the
    // second "Offline".
    EXPECT_EQ(ZugangsartText(QString()), QStringLiteral("Internet"));
    EXPECT_EQ(ZugangsartText(QStringLiteral("abc")), QStringLiteral("Offline"));
    EXPECT_EQ(ZugangsartSchluessel(QStringLiteral("FinTS (HBCI) PIN/TAN"), false), QStringLiteral("HBCI_PLUS"));
    // The flag decides what happens to an unknown name: true passes it through unchanged, false
    // gives an empty string.
    EXPECT_EQ(ZugangsartSchluessel(QStringLiteral("Fax"), true), QStringLiteral("Fax"));
    EXPECT_EQ(ZugangsartSchluessel(QStringLiteral("Fax"), false), QString());
    EXPECT_EQ(ZugangsartAnzeige(QStringLiteral("Fax")), QString());
    EXPECT_TRUE(IsOffline(QStringLiteral("Offline (manuell bebuchtes Konto)")));
    EXPECT_FALSE(IsOffline(QStringLiteral("HBCI")));
    EXPECT_TRUE(IsZugangsartChipDisk(QStringLiteral("Online, Sicherheitsmedium: Chipkarte o. Diskette")));
    EXPECT_FALSE(IsZugangsartChipDisk(QStringLiteral("HBCI_PLUS")));
    EXPECT_TRUE(IsZugangsartOnline(QStringLiteral("PIN-TAN_Web")));
    EXPECT_TRUE(IsZugangsartOnline(QStringLiteral("Online, Sicherheitsmedium: PIN/TAN")));
    EXPECT_FALSE(IsZugangsartOnline(QStringLiteral("Offline")));
    // Spelling matters: with a slash and a blank this text doesn't count as online, while
    // "PIN-TAN_Web" above does.
    EXPECT_FALSE(IsZugangsartOnline(QStringLiteral("PIN/TAN Web")));
}

TEST(AccountTexts, AccountTypes)
{
    // Name, key and block are expected independently of each other. Type 203 has no known name,
    // yet it has the key "ktGiro" and block 51. Types 150 and 550 are unknown by name but still
    // get the key of their hundred, while 700 gets an empty key.
    struct Case { int typ; const char* name; const char* key; int block; };
    const Case cases[] = {
        {101, "Girokonto", "ktGiro", 50},         {203, "unbekannter KontoTyp", "ktGiro", 51},
        {303, "Kreditkarte", "ktKreditkarte", 52}, {304, "Kredit/Hypothek", "ktGiro", 52},
        {502, "Girokonto", "ktDepot", 51},        {601, "Punktekonto", "ktPunkte", 57},
        {150, "unbekannter KontoTyp", "ktGiro", 50}, {550, "unbekannter KontoTyp", "ktDepot", 50},
        {700, "unbekannter KontoTyp", "", 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typ);
        EXPECT_EQ(KontoTypName(c.typ), QString::fromUtf8(c.name));
        EXPECT_EQ(KontoTypKey(c.typ), QString::fromUtf8(c.key));
        EXPECT_EQ(GetBlockTypByKontoTyp(c.typ), c.block);
    }
}

TEST(AccountTexts, IconAndOnlineCheck)
{
    // The first and last rows differ only in the leading value: 0 gives ')', 5 gives '('. Without
    // the optional number the account type decides, so 303 stays '$' even when the text before it
    // is filled.
    struct Case { KontoIconInfo info; char16_t icon; };
    const Case cases[] = {
        {{0, 101, "37040044", 140}, ')'},
        {{5, 103, "", std::nullopt}, '&'},
        {{5, 303, "", std::nullopt}, '$'},
        {{5, 101, "", std::nullopt}, ')'},
        {{5, 303, "99999999", std::nullopt}, '$'},
        {{5, 101, "37040044", 140}, '('},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info.kontoTyp);
        EXPECT_EQ(KontoIconZeichen(c.info).unicode(), c.icon);
    }
    auto handler = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scope(handler);
    EXPECT_TRUE(CheckOnlineKontoFakten(true, 2, 101, 100, 199));
    EXPECT_TRUE(handler->requests().isEmpty());
    // Each of the three refused calls changes one argument of the accepted call above: the second
    // value becomes 0, the type 501 leaves the range 100 to 199, or the first flag is false. Each
    // refusal sends one message, which makes the 3 counted below.
    EXPECT_FALSE(CheckOnlineKontoFakten(true, 0, 101, 100, 199));
    EXPECT_FALSE(CheckOnlineKontoFakten(true, 2, 501, 100, 199));
    EXPECT_FALSE(CheckOnlineKontoFakten(false, 2, 101, 100, 199));
    ASSERT_EQ(handler->requests().size(), 3);
    EXPECT_EQ(handler->requests().first().text, QStringLiteral("Bitte wählen Sie ein Online-Konto aus!"));
}
