#include "platform/AesGcm.h"
#include "platform/Tresor.h"
#include "testsupport/TestHome.h"

#include <gtest/gtest.h>

#include <QFile>
#include <functional>

using namespace px::platform;
using namespace px::platform::tresor;

namespace {

DtVaultRecord vaultRecord(const QString& name, const QString& folder, const QString& password)
{
    DtVaultRecord r{};
    putText(r.name, sizeof r.name, name);
    putText(r.name2, sizeof r.name2, name);
    putText(r.folder, sizeof r.folder, folder);
    putText(r.password, sizeof r.password, password);
    return r;
}

QByteArray readFile(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

DtEntryRecord entryRecord(const QString& name, int number, const QString& pin)
{
    DtEntryRecord r{};
    putText(r.name, sizeof r.name, name);
    r.number = number;
    putText(r.text1, sizeof r.text1, pin);
    return r;
}

} // namespace

TEST(AesGcm, SealedBytesOpenOnlyWithKeyAndUnchangedData)
{
    const QByteArray key = randomBytes(32);
    const QByteArray sealed = sealAesGcm(key, "geheim", "kopf");
    QByteArray plain;
    ASSERT_TRUE(openAesGcm(key, sealed, plain, "kopf"));
    EXPECT_EQ(plain, "geheim");
    EXPECT_FALSE(openAesGcm(key, sealed, plain, "anderer kopf"));
    EXPECT_FALSE(openAesGcm(randomBytes(32), sealed, plain, "kopf"));
    QByteArray changed = sealed;
    changed[14] = char(changed[14] ^ 1);
    EXPECT_FALSE(openAesGcm(key, changed, plain, "kopf"));
    EXPECT_NE(sealAesGcm(key, "geheim", "kopf"), sealed); // fresh nonce every time
    EXPECT_TRUE(sealAesGcm(key.left(16), "x").isEmpty());
}

// Bytes sealed by an earlier build of this program still open; an empty text and a large one
// come back whole, and the tag is checked also when the text is empty.
TEST(AesGcm, EarlierSealedBytesAndSizes)
{
    QByteArray key(32, Qt::Uninitialized);
    for (int i = 0; i < 32; ++i)
        key[i] = char(i * 7 + 1);
    const QByteArray header("PXTAX\0\1\0", 8);
    const QByteArray earlier =
        QByteArray::fromHex("f5241a7e7583dd6871d8de9c18296c17907b86fe2b25dd11d90197e9c0fc3b8705f2ee89958498dbd50a");
    QByteArray plain;
    ASSERT_TRUE(openAesGcm(key, earlier, plain, header));
    EXPECT_EQ(plain, "Steuervorschau");
    for (const int size : {0, 1, 16, 3'000'001}) {
        SCOPED_TRACE(size);
        QByteArray text(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            text[i] = char(i * 31 + 5);
        QByteArray sealed = sealAesGcm(key, text, header);
        ASSERT_EQ(sealed.size(), 12 + size + 16);
        ASSERT_TRUE(openAesGcm(key, sealed, plain, header));
        EXPECT_EQ(plain, text);
        sealed[sealed.size() - 1] = char(sealed[sealed.size() - 1] ^ 1);
        EXPECT_FALSE(openAesGcm(key, sealed, plain, header));
        EXPECT_TRUE(plain.isEmpty());
    }
}

TEST(Tresor, EntriesSurviveReopenAndFileHoldsNoClearText)
{
    px::test::TempHome home;
    const QString folder = home.file(QStringLiteral("DT"));
    auto r = vaultRecord(QStringLiteral("Haushalt"), folder, QStringLiteral("Kennwort12"));
    ASSERT_EQ(DT_New(&r), DT_OK);
    EXPECT_EQ(DT_New(&r), DT_ERR_EXISTS);
    const QString file = vaultFile(QStringLiteral("Haushalt"));
    EXPECT_EQ(file, folder + QStringLiteral("/Haushalt.trs"));

    ASSERT_EQ(DT_Open(&r), DT_OK);
    EXPECT_EQ(DT_IsOpen(), DT_ISOPEN);
    auto e = entryRecord(QStringLiteral("PIN Girokonto"), 7, QStringLiteral("48151623"));
    EXPECT_EQ(DT_InsertEntry(&e, 0), DT_OK);
    EXPECT_EQ(DT_InsertEntry(&e, 0), DT_ERR_ENTRYEXISTS);
    DtServiceRecord s{};
    s.kind = 1;
    EXPECT_EQ(DT_CreateService(&s), DT_OK);
    EXPECT_EQ(DT_Close(), DT_OK);
    EXPECT_EQ(DT_IsOpen(), DT_OK);

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray raw = f.readAll();
    EXPECT_FALSE(raw.contains("48151623"));
    EXPECT_FALSE(raw.contains("Girokonto"));

    ASSERT_EQ(DT_Open(&r), DT_OK);
    Entry found;
    ASSERT_TRUE(findEntry(QStringLiteral("PIN Girokonto"), found));
    EXPECT_EQ(found.text1, QStringLiteral("48151623"));
    EXPECT_EQ(found.number, 7);
    EXPECT_EQ(DT_DeleteEntry(&e, 0), DT_OK);
    EXPECT_EQ(DT_DeleteEntry(&e, 0), DT_ERR_NOENTRY);
    DT_Close();
    EXPECT_EQ(DT_InsertEntry(&e, 0), DT_ERR_NOTOPEN);
}

TEST(Tresor, WrongPasswordAndDamagedFileAreToldApart)
{
    px::test::TempHome home;
    auto r = vaultRecord(QStringLiteral("V1"), home.file(QStringLiteral("DT")), QStringLiteral("richtig123"));
    ASSERT_EQ(DT_New(&r), DT_OK);
    auto wrong = vaultRecord(QStringLiteral("V1"), QString(), QStringLiteral("falsch123"));
    EXPECT_EQ(DT_Open(&wrong), DT_ERR_PASSWORD);
    EXPECT_EQ(DT_IsOpen(), DT_OK);

    const QString file = vaultFile(QStringLiteral("V1"));
    const QByteArray good = readFile(file);
    constexpr int saltAt = 7;
    struct Case {
        const char* label;
        std::function<QByteArray(QByteArray)> damage;
        bool header; // a damaged header is told without any password
    } cases[] = {
        {"last byte flipped", [](QByteArray b) { b[b.size() - 1] = char(b[b.size() - 1] ^ 0x40); return b; }, false},
        {"salt byte flipped", [](QByteArray b) { b[saltAt] = char(b[saltAt] ^ 0x01); return b; }, true},
        {"cut in half", [](QByteArray b) { return b.left(b.size() / 2); }, false},
        {"cut inside the header", [](QByteArray b) { return b.left(20); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        writeFile(file, c.damage(good));
        EXPECT_EQ(DT_Open(&r), DT_ERR_DAMAGED);
        EXPECT_EQ(DT_Open(&wrong), c.header ? DT_ERR_DAMAGED : DT_ERR_PASSWORD);
    }
    writeFile(file, good);
    EXPECT_EQ(DT_Open(&r), DT_OK);
    DT_Close();
}

// Files of the first format (no key check) still open, take the current format with the next
// change, and a cost byte beyond the bound is refused before any key is derived.
TEST(Tresor, FirstFormatOpensAndCostIsBounded)
{
    px::test::TempHome home;
    const QString file = home.file(QStringLiteral("Alt.trs"));
    ASSERT_TRUE(registerVault(QStringLiteral("Alt"), file));
    auto r = vaultRecord(QStringLiteral("Alt"), QString(), QStringLiteral("alt12345"));
    const QByteArray header = QByteArray("PXTRS\x01", 6) + char(14) + QByteArray(16, 'S');
    const QByteArray plain = R"({"name":"Alt","entries":[{"name":"PIN","number":3,"text1":"1234"}],"services":[]})";
    const QByteArray sealed = sealAesGcm(deriveKeyScrypt("alt12345", QByteArray(16, 'S'), 14), plain, header);

    // A cost byte of 20 would take a gigabyte and many seconds to derive.
    QByteArray costly = header + sealed;
    costly[6] = char(20);
    writeFile(file, costly);
    EXPECT_EQ(DT_Open(&r), DT_ERR_DAMAGED);

    writeFile(file, header + sealed);
    ASSERT_EQ(DT_Open(&r), DT_OK);
    Entry e;
    ASSERT_TRUE(findEntry(QStringLiteral("PIN"), e));
    EXPECT_EQ(e.text1, QStringLiteral("1234"));
    auto add = entryRecord(QStringLiteral("TAN"), 4, QStringLiteral("999"));
    ASSERT_EQ(DT_InsertEntry(&add, 0), DT_OK);
    DT_Close();
    EXPECT_TRUE(readFile(file).startsWith(QByteArray("PXTRS\x02", 6)));
    ASSERT_EQ(DT_Open(&r), DT_OK);
    EXPECT_EQ(entryCount(), 2);
    DT_Close();
    auto wrong = vaultRecord(QStringLiteral("Alt"), QString(), QStringLiteral("falsch123"));
    EXPECT_EQ(DT_Open(&wrong), DT_ERR_PASSWORD);
}

TEST(Tresor, PasswordChangeReseals)
{
    px::test::TempHome home;
    auto r = vaultRecord(QStringLiteral("V2"), home.file(QStringLiteral("DT")), QStringLiteral("alt12345"));
    ASSERT_EQ(DT_New(&r), DT_OK);
    DtPasswordRecord p{};
    putText(p.name, sizeof p.name, QStringLiteral("V2"));
    putText(p.oldPassword, sizeof p.oldPassword, QStringLiteral("falsch"));
    putText(p.newPassword, sizeof p.newPassword, QStringLiteral("neu123456"));
    EXPECT_EQ(DT_ChangePassword(&p), DT_ERR_PASSWORD);
    putText(p.oldPassword, sizeof p.oldPassword, QStringLiteral("alt12345"));
    EXPECT_EQ(DT_ChangePassword(&p), DT_OK);
    EXPECT_EQ(DT_Open(&r), DT_ERR_PASSWORD);
    auto n = vaultRecord(QStringLiteral("V2"), QString(), QStringLiteral("neu123456"));
    EXPECT_EQ(DT_Open(&n), DT_OK);
    DT_Close();
}

TEST(Tresor, NameLimits)
{
    px::test::TempHome home;
    const QString folder = home.file(QStringLiteral("DT"));
    struct Case {
        const char* name;
        int expected;
    } cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVW", DT_OK},      // 23 characters
        {"ABCDEFGHIJKLMNOPQRSTUVWX", DT_ERR_NAME}, // 24 characters
        {"", DT_ERR_NAME},
        {"..", DT_ERR_NAME},
        {"a/b", DT_ERR_NAME},
        {"a\\b", DT_ERR_NAME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DtVaultRecord r = vaultRecord(QString::fromLatin1(c.name), folder, QStringLiteral("pw123456"));
        // A 24-character name does not fit the second name field; the first field keeps it whole.
        putText(r.name2, sizeof r.name2, QString());
        EXPECT_EQ(DT_New(&r), c.expected);
    }
}

TEST(Tresor, AdministrationChangesEntriesInPlaceAndRefusesWhatWouldBeCut)
{
    px::test::TempHome home;
    auto r = vaultRecord(QStringLiteral("Admin"), home.file(QStringLiteral("DT")), QStringLiteral("Kennwort12"));
    ASSERT_EQ(DT_New(&r), DT_OK);
    EXPECT_EQ(insertEntry({QStringLiteral("x"), 0, {}, {}, {}}), DT_ERR_NOTOPEN);
    ASSERT_EQ(DT_Open(&r), DT_OK);
    ASSERT_EQ(insertEntry({QStringLiteral("Giro"), 1, QStringLiteral("12345"), {}, {}}), DT_OK);
    ASSERT_EQ(insertEntry({QStringLiteral("Depot"), 2, QStringLiteral("999"), {}, {}}), DT_OK);

    struct Case {
        const char* name;
        QString oldName;
        Entry e;
        int rc;
    } cases[] = {
        {"unknown entry", QStringLiteral("Spar"), {QStringLiteral("Spar"), 0, {}, {}, {}}, DT_ERR_NOENTRY},
        {"name of another entry", QStringLiteral("Giro"), {QStringLiteral("Depot"), 1, {}, {}, {}}, DT_ERR_ENTRYEXISTS},
        {"empty name", QStringLiteral("Giro"), {QString(), 1, {}, {}, {}}, DT_ERR_ENTRYNAME},
        {"name of 32 bytes", QStringLiteral("Giro"), {QString(31, QLatin1Char('n')) + QStringLiteral("ü"), 1, {}, {}, {}}, DT_ERR_ENTRYNAME},
        {"text 1 of 32", QStringLiteral("Giro"), {QStringLiteral("Giro"), 1, QString(32, QLatin1Char('1')), {}, {}}, DT_ERR_TEXTLENGTH},
        {"text 3 of 844", QStringLiteral("Giro"), {QStringLiteral("Giro"), 1, {}, {}, QString(844, QLatin1Char('3'))}, DT_ERR_TEXTLENGTH},
        {"renamed, texts at their limits", QStringLiteral("Giro"),
         {QStringLiteral("Girokonto"), 7, QString(31, QLatin1Char('1')), QStringLiteral("zwei"), QString(843, QLatin1Char('3'))}, DT_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(changeEntry(c.oldName, c.e), c.rc);
    }
    EXPECT_EQ(deleteEntry(QStringLiteral("Giro")), DT_ERR_NOENTRY);
    ASSERT_EQ(deleteEntry(QStringLiteral("Depot")), DT_OK);

    // What the vault file holds after reopening: the change in its old place, nothing of the refusals.
    ASSERT_EQ(DT_Close(), DT_OK);
    ASSERT_EQ(DT_Open(&r), DT_OK);
    const QList<Entry> all = entries();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].name, QStringLiteral("Girokonto"));
    EXPECT_EQ(all[0].number, 7);
    EXPECT_EQ(all[0].text1, QString(31, QLatin1Char('1')));
    EXPECT_EQ(all[0].text3.size(), 843);
    DT_Close();
}

TEST(Tresor, AdminShowsTheInstalledDialogOnlyOverAnOpenVault)
{
    px::test::TempHome home;
    int shown = 0;
    setAdminDialog([&] { return ++shown, DT_OK; });
    EXPECT_EQ(DT_Admin(), DT_ERR_NOTOPEN);
    auto r = vaultRecord(QStringLiteral("Dialog"), home.file(QStringLiteral("DT")), QStringLiteral("Kennwort12"));
    ASSERT_EQ(DT_New(&r), DT_OK);
    ASSERT_EQ(DT_Open(&r), DT_OK);
    EXPECT_EQ(DT_Admin(), DT_OK);
    EXPECT_EQ(shown, 1);
    setAdminDialog({});
    DT_Close();
}
