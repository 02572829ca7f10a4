/*
 * Converts contacts between vCards, the indexed fields of TKontakt and the columns of the address
 * table, and reads and writes them through a contact source. Import goes from Connect over
 * LiesKontakte to VCardZuKontakt; export goes from KontaktAusAdresse over KontaktZuVCard into the
 * source. Both directions share one field numbering, so the table, the index constants and the two
 * converters must change together.
 */
#include "exchange/contacts/uOutlookimpexp.h"

#include "base/Globals.h"
#include "base/MsgBox.h"
#include "data/database/uDzoDatabase.h"
#include "entities/addresses/uDzoAdressen.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "shell/global/uGlobalRoutines.h"

#include <QDir>
#include <QFileInfo>

namespace px::exchange {

namespace {

// Ties a contact property to the address column that stores it.
struct TFeldPaar {
    const char* eigenschaft;
    const char* spalte;
};
// The position of a pair is its field number in TKontakt and must agree with the constants in F:
// entry 9 is the home postal code, as is F::HomePLZ. The contacts list also uses the numbers 1, 3,
// 6 and 7 directly and treats the last entry as the note, so inserting or moving a pair shifts
// data into wrong columns.
constexpr TFeldPaar kFelder[kKontaktFelder] = {
    {"Title", "Anrede"},
    {"FirstName", "Vorname"},
    {"MiddleName", "ZusatzVorname"},
    {"LastName", "Nachname"},
    {"Suffix", "Namenszusatz"},
    {"JobTitle", "Position"},
    {"CompanyName", "Organisation"},
    {"FileAs", "SpeichernUnter"},
    {"HomeAddressStreet", "StrassePriv"},
    {"HomeAddressPostalCode", "PLZPriv"},
    {"HomeAddressCity", "OrtPriv"},
    {"HomeAddressState", "BundeslandPriv"},
    {"HomeTelephoneNumber", "Tel1priv"},
    {"Home2TelephoneNumber", "Tel2priv"},
    {"HomeFaxNumber", "Faxpriv"},
    {"MobileTelephoneNumber", "Mobilpriv"},
    {"Email1Address", "EMailpriv"},
    {"PersonalHomePage", "WebSeitepriv"},
    {"BusinessAddressStreet", "StrasseGesch"},
    {"BusinessAddressPostalCode", "PLZGesch"},
    {"BusinessAddressCity", "OrtGesch"},
    {"BusinessAddressState", "BundeslandGesch"},
    {"BusinessTelephoneNumber", "Tel1gesch"},
    {"Business2TelephoneNumber", "Tel2gesch"},
    {"BusinessFaxNumber", "Faxgesch"},
    {"OtherTelephoneNumber", "Mobilgesch"},
    {"BusinessHomePage", "WebSeitegesch"},
    {"Email2Address", "EMailgesch"},
    {"Body", "Sonstiges"},
};

namespace F {
// Street, postal code, city and state must stay consecutive in both blocks, 8 to 11 and 18 to 21,
// because the converters reach them as street + 1 to street + 3.
constexpr int Title = 0, FirstName = 1, MiddleName = 2, LastName = 3, Suffix = 4, JobTitle = 5, CompanyName = 6, FileAs = 7, HomeStreet = 8,
              HomePLZ = 9, HomeCity = 10, HomeState = 11, HomeTel = 12, Home2Tel = 13, HomeFax = 14, Mobile = 15, Email1 = 16,
              PersonalHomePage = 17, BusStreet = 18, BusPLZ = 19, BusCity = 20, BusState = 21, BusTel = 22, Bus2Tel = 23, BusFax = 24,
              OtherTel = 25, BusinessHomePage = 26, Email2 = 27, Body = 28;
}

// An extension property, as vCard has no standard one for the file-as name. KontaktZuVCard writes
// the same name as a literal, and both must match.
const QString kFileAs = QStringLiteral("X-FILE-AS");

// Fills the first empty field of the list.
void InErstesFreies(TKontakt& k, std::initializer_list<int> felder, const QString& wert)
{
    if (wert.isEmpty())
        return;
    // The order of the list is the order of preference. When the listed fields are all filled the
    // value is dropped: a third home voice number finds HomeTel and Home2Tel taken.
    for (int f : felder)
        if (k[f].isEmpty()) {
            k[f] = wert;
            return;
        }
}

// Joins the trimmed parts with single blanks and skips blank ones: "Dr.", "" and "Muster" give
// "Dr. Muster".
QString Zusammen(const QStringList& teile)
{
    QStringList l;
    for (const QString& t : teile)
        if (!t.trimmed().isEmpty())
            l << t.trimmed();
    return l.join(u' ');
}

} // namespace

// The index is not checked here or in KontaktSpalte; it must lie from 0 to kKontaktFelder - 1.
QString KontaktEigenschaft(int i) { return QString::fromLatin1(kFelder[i].eigenschaft); }
QString KontaktSpalte(int i) { return QString::fromLatin1(kFelder[i].spalte); }
// Compares case-sensitively and gives -1 for an unknown property.
int KontaktFeld(const QString& eigenschaft)
{
    for (int i = 0; i < kKontaktFelder; ++i)
        if (eigenschaft == QLatin1String(kFelder[i].eigenschaft))
            return i;
    return -1;
}

// The types written here are the ones VCardZuKontakt sorts by, so a filled field finds its way
// back. Where two fields share the same types, the order of writing decides: Home2Tel has to
// follow HomeTel, and comes back as HomeTel if that was empty.
platform::VCard KontaktZuVCard(const TKontakt& k)
{
    platform::VCard c;
    QString fn = Zusammen({k[F::Title], k[F::FirstName], k[F::MiddleName], k[F::LastName], k[F::Suffix]});
    // A contact without any name parts is named by its company, or else by its file-as name.
    if (fn.isEmpty())
        fn = !k[F::CompanyName].isEmpty() ? k[F::CompanyName] : k[F::FileAs];
    c.addText(QStringLiteral("FN"), fn);
    // The order of N is fixed by the vCard format: family name, given name, additional names,
    // prefix, suffix.
    c.addStructured(QStringLiteral("N"), {k[F::LastName], k[F::FirstName], k[F::MiddleName], k[F::Title], k[F::Suffix]});
    auto text = [&](const char* name, int f, const QStringList& types = {}) {
        if (!k[f].isEmpty())
            c.addText(QString::fromLatin1(name), k[f], types);
    };
    text("X-FILE-AS", F::FileAs);
    text("TITLE", F::JobTitle);
    if (!k[F::CompanyName].isEmpty())
        c.addStructured(QStringLiteral("ORG"), {k[F::CompanyName]});
    auto adresse = [&](int strasse, const char* typ) {
        // ADR has seven components: post office box, extension, street, city, region, postal code,
        // country. The postal code therefore moves from second place in the fields to sixth place
        // here, and the components without a field stay empty. The address is left out when its
        // four fields are all empty.
        if (!(k[strasse] + k[strasse + 1] + k[strasse + 2] + k[strasse + 3]).isEmpty())
            c.addStructured(QStringLiteral("ADR"), {QString(), QString(), k[strasse], k[strasse + 2], k[strasse + 3], k[strasse + 1], QString()},
                            {QString::fromLatin1(typ)});
    };
    adresse(F::HomeStreet, "home");
    adresse(F::BusStreet, "work");
    const QString home = QStringLiteral("home"), work = QStringLiteral("work"), voice = QStringLiteral("voice"), fax = QStringLiteral("fax"),
                  cell = QStringLiteral("cell");
    text("TEL", F::HomeTel, {home, voice});
    text("TEL", F::Home2Tel, {home, voice});
    text("TEL", F::HomeFax, {home, fax});
    text("TEL", F::Mobile, {cell});
    text("TEL", F::BusTel, {work, voice});
    text("TEL", F::Bus2Tel, {work, voice});
    text("TEL", F::BusFax, {work, fax});
    text("TEL", F::OtherTel, {work, cell});
    text("EMAIL", F::Email1, {home});
    text("EMAIL", F::Email2, {work});
    text("URL", F::PersonalHomePage, {home});
    text("URL", F::BusinessHomePage, {work});
    text("NOTE", F::Body);
    return c;
}

// Maps a card onto the fixed fields; where a property occurs more often than there are fields for
// it, the earlier ones win. Notes are the exception, as they are joined.
TKontakt VCardZuKontakt(const platform::VCard& c)
{
    TKontakt k;
    if (const platform::VCardProperty* n = c.first(QStringLiteral("N"))) {
        const QStringList t = n->components();
        const int ziel[] = {F::LastName, F::FirstName, F::MiddleName, F::Title, F::Suffix};
        // A shortened N with fewer than five components leaves the remaining name fields empty.
        for (int i = 0; i < 5 && i < t.size(); ++i)
            k[ziel[i]] = t[i].trimmed();
    }
    if (const platform::VCardProperty* p = c.first(kFileAs))
        k[F::FileAs] = p->text().trimmed();
    // A missing or blank file-as name is replaced by the full name, since the duplicate search and
    // the online name of the import use this field.
    if (k[F::FileAs].isEmpty())
        k[F::FileAs] = KontaktVollerName(c);
    if (const platform::VCardProperty* p = c.first(QStringLiteral("TITLE")))
        k[F::JobTitle] = p->text().trimmed();
    if (const platform::VCardProperty* p = c.first(QStringLiteral("ORG")))
        k[F::CompanyName] = p->components().value(0).trimmed();
    for (const platform::VCardProperty* p : c.all(QStringLiteral("ADR"))) {
        // An address without the work type counts as the private one.
        const int strasse = p->hasType(QStringLiteral("work")) ? F::BusStreet : F::HomeStreet;
        // The block is filled as a whole or not at all, so that two addresses of the same kind
        // never mix, such as the street of one with the city of the other.
        if (!(k[strasse] + k[strasse + 1] + k[strasse + 2] + k[strasse + 3]).isEmpty())
            continue;
        const QStringList t = p->components();
        k[strasse] = t.value(2).trimmed();
        // Component 5 is the postal code, 3 the city and 4 the region; value gives an empty string
        // for components the card does not have.
        k[strasse + 1] = t.value(5).trimmed();
        k[strasse + 2] = t.value(3).trimmed();
        k[strasse + 3] = t.value(4).trimmed();
    }
    for (const platform::VCardProperty* p : c.all(QStringLiteral("TEL"))) {
        QString nr = p->text().trimmed();
        // Numbers may come as a tel: URI; its four leading characters are cut off.
        if (nr.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
            nr = nr.mid(4);
        const bool w = p->hasType(QStringLiteral("work")), h = p->hasType(QStringLiteral("home"));
        // Fax and cell are tested before plain work and home, because such numbers usually carry
        // the place as well: a number typed work and fax belongs in BusFax, not in BusTel. A fax
        // or cell number without the work type falls back to the business field when the private
        // one is taken.
        if (p->hasType(QStringLiteral("fax")))
            InErstesFreies(k, w ? std::initializer_list<int>{F::BusFax} : std::initializer_list<int>{F::HomeFax, F::BusFax}, nr);
        else if (p->hasType(QStringLiteral("cell")))
            InErstesFreies(k, w ? std::initializer_list<int>{F::OtherTel} : std::initializer_list<int>{F::Mobile, F::OtherTel}, nr);
        else if (w)
            InErstesFreies(k, {F::BusTel, F::Bus2Tel}, nr);
        else if (h)
            InErstesFreies(k, {F::HomeTel, F::Home2Tel}, nr);
        else
            InErstesFreies(k, {F::HomeTel, F::Home2Tel, F::OtherTel}, nr);
    }
    // Either kind falls back to the other field, so a card with two work addresses fills Email2
    // first and then Email1.
    for (const platform::VCardProperty* p : c.all(QStringLiteral("EMAIL")))
        InErstesFreies(k, p->hasType(QStringLiteral("work")) ? std::initializer_list<int>{F::Email2, F::Email1} : std::initializer_list<int>{F::Email1, F::Email2},
                       p->text().trimmed());
    for (const platform::VCardProperty* p : c.all(QStringLiteral("URL")))
        InErstesFreies(k, p->hasType(QStringLiteral("work")) ? std::initializer_list<int>{F::BusinessHomePage}
                                                             : std::initializer_list<int>{F::PersonalHomePage, F::BusinessHomePage},
                       p->text().trimmed());
    // There is one note field, so several notes are joined with line breaks in card order, their
    // text untrimmed.
    QStringList notizen;
    for (const platform::VCardProperty* p : c.all(QStringLiteral("NOTE")))
        notizen << p->text();
    k[F::Body] = notizen.join(QLatin1Char('\n'));
    return k;
}

// Tries FN, then the parts of N, then the company, and gives an empty string when none has text. N
// is put into spoken order: family name "Muster", given name "Anna" and prefix "Dr." become "Dr.
// Anna Muster".
QString KontaktVollerName(const platform::VCard& c)
{
    if (const platform::VCardProperty* fn = c.first(QStringLiteral("FN")); fn && !fn->text().trimmed().isEmpty())
        return fn->text().trimmed();
    if (const platform::VCardProperty* n = c.first(QStringLiteral("N"))) {
        const QStringList t = n->components();
        const QString name = Zusammen({t.value(3), t.value(1), t.value(2), t.value(0), t.value(4)});
        if (!name.isEmpty())
            return name;
    }
    if (const platform::VCardProperty* o = c.first(QStringLiteral("ORG")))
        return o->components().value(0).trimmed();
    return QString();
}

// Stricter than Connect, which also accepts a missing file in an existing folder: for importing,
// the file itself must be there.
bool KontakteQuelleVorhanden() { return QFileInfo::exists(KontakteQuelle()); }

TOutlookimpexp::~TOutlookimpexp()
{
    if (m_verbunden)
        Disconnect();
}

bool TOutlookimpexp::Connect()
{
    const QString pfad = KontakteQuelle();
    const QFileInfo fi(pfad);
    // A file not written yet is fine once its folder is there: the first export creates it.
    if (pfad.isEmpty() || (!fi.exists() && !fi.absoluteDir().exists())) {
        MsgBox(QStringLiteral("Microsoft-Outlook ist nicht auf Ihrem System installiert\n\roder konnte nicht gestartet werden!"), mtError, mbOk);
        return false;
    }
    // Connecting reads no contacts yet; that is left to LiesKontakte. m_quelle is set exactly
    // while m_verbunden is true, which the other methods rely on before they use it.
    m_quelle = std::make_unique<platform::ContactSource>(pfad);
    m_verbunden = true;
    m_gelesen = false;
    m_karten.clear();
    return true;
}

void TOutlookimpexp::Disconnect()
{
    // May be called without a connection, as LoadContacts does before its first Connect.
    if (!m_verbunden)
        return;
    m_verbunden = false;
    m_quelle.reset();
    m_karten.clear();
    m_gelesen = false;
}

bool TOutlookimpexp::LiesKontakte(QString& fehler)
{
    if (!m_verbunden) {
        fehler = QStringLiteral("Keine Verbindung zu den Kontakten.");
        return false;
    }
    // The cards are read once per connection and reused until Disconnect or a successful export
    // resets the flag.
    if (m_gelesen)
        return true;
    if (!m_quelle->exists()) {
        // Nothing written there yet: an empty contacts folder.
        m_gelesen = true;
        return true;
    }
    // On failure the flag stays false, so a later call tries to read again.
    if (!m_quelle->read(m_karten, fehler))
        return false;
    m_gelesen = true;
    return true;
}

bool TOutlookimpexp::ExportKontakt(const TKontakt& k)
{
    QString fehler;
    // The connection is tested first, as m_quelle is null without it. The error text is then empty
    // and the message consists of its first line alone.
    if (m_verbunden && m_quelle->add(KontaktZuVCard(k), fehler)) {
        // The cards held no longer match the source, so the next LiesKontakte has to read it
        // again.
        m_gelesen = false;
        return true;
    }
    MsgBox(QStringLiteral("Export fehlgeschlagen!") + (fehler.isEmpty() ? QString() : QStringLiteral("\r\n") + fehler), mtError, mbOk);
    return false;
}

TKontakt KontaktAusAdresse(int adressId)
{
    TKontakt k;
    auto* a = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen);
    if (!a || !a->Seek(adressId))
        return k;
    // Seek has placed the address object on the record, so its columns can be read by name; the
    // field table gives the column for each index.
    for (int i = 0; i < kKontaktFelder; ++i)
        k[i] = a->PropByName(KontaktSpalte(i))->GetAsString();
    return k;
}

// One connection serves the whole list. A failure does not stop the loop: each address that fails
// brings its own message, and the result is true when none failed, which includes an empty list.
bool KontakteExportieren(const QList<int>& adressIds)
{
    TOutlookimpexp o;
    const bool verbunden = o.Connect();
    shell::TWarteCursor warte;
    bool alle = true;
    for (int id : adressIds) {
        if (!verbunden) {
            MsgBox(QStringLiteral("Export fehlgeschlagen!"), mtError, mbOk);
            alle = false;
            continue;
        }
        // The export stands to the left of && so that it still runs after an earlier address has
        // failed; the other way round the first failure would skip the rest.
        alle = o.ExportKontakt(KontaktAusAdresse(id)) && alle;
    }
    return alle;
}

} // namespace px::exchange
