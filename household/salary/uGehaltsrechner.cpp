/*
 * Calculates a salary by handing an XML request to a tax library that exists per year, and reads
 * the XML answer back into the result fields. The constructor finds the library through
 * SteuerBibliothek and loads it; Berechnen then sends what GehaltsAnfrage makes of Daten and
 * passes the reply to Auswerten, which fills either the amounts or Fehlertext. Amounts cross this
 * border as whole cents and are held as float euros on this side. A folder set with
 * SetSteuerOrdner is shared by the whole process and counts only for objects constructed
 * afterwards.
 */
#include "household/salary/uGehaltsrechner.h"

#include "base/MsgBox.h"
#include "base/ProgramPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QXmlStreamReader>

#include <cfenv>
#include <cmath>

namespace px::household {

namespace {

// Shared folder setting, created on first use; while it is empty, SteuerBibliothek searches
// relative to the program.
QString& Ordner()
{
    static QString o;
    return o;
}

using TGetGehalt = const char* (*)(const char*);

// Stands both for an answer that cannot be read and for an error code without a text of its own.
const QString kUnbekannt = QStringLiteral("Ein unbekannter Fehler ist aufgetreten!");

// The answer's child elements by name; false when the text is no GEHALTSRECHNER document.
bool LeseAntwort(const QByteArray& text, QHash<QString, QString>& werte)
{
    QXmlStreamReader r(text);
    if (!r.readNextStartElement() || r.name() != QLatin1String("GEHALTSRECHNER"))
        return false;
    while (r.readNextStartElement()) {
        const QString name = r.name().toString();
        // Skipping nested elements leaves the reader on this element's end tag, so the next round
        // finds its sibling.
        const QString wert = r.readElementText(QXmlStreamReader::SkipChildElements);
        // A repeated element replaces the earlier value.
        werte.insert(name, wert);
    }
    // The loop ends the same way at the closing root tag and at broken XML; only this check tells
    // a truncated answer from a complete one.
    if (r.hasError())
        return false;
    return true;
}

} // namespace

void SetSteuerOrdner(const QString& ordner)
{
    Ordner() = ordner;
}

// A set folder is the only place searched; otherwise the program's folder comes before the two lib
// folders. The first existing file wins, and an empty result means there is none. For 2009 the
// name is steuer2009.so.
QString SteuerBibliothek(int jahr)
{
    const QString datei = QStringLiteral("steuer%1.so").arg(jahr);
    QStringList kandidaten;
    if (!Ordner().isEmpty()) {
        kandidaten << QDir(Ordner()).filePath(datei);
    } else {
        // The names are appended directly, so this path has to end with a separator.
        const QString exe = GetExePath();
        kandidaten << exe + datei << exe + QStringLiteral("../lib/pennox/") + datei << exe + QStringLiteral("../lib/") + datei;
    }
    for (const QString& k : kandidaten)
        if (QFileInfo(k).isFile())
            return QDir::cleanPath(k);
    return {};
}

// Writes the decimal comma whatever the system locale: 15.5 becomes "15,5".
QString GehaltsZahl(float wert)
{
    QString s = QString::number(double(wert), 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

qint64 GehaltsCent(float euro)
{
    // nearbyint follows the thread's current rounding mode, so the mode is fixed for this one call
    // and then put back for the other floating-point code.
    const int alt = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double c = std::nearbyint(double(euro) * 100.0);
    std::fesetround(alt);
    return static_cast<qint64>(c);
}

// Money (BETRAG, FREIBETRAG) goes out in cents, whereas KFB and KV are decimal numbers with a
// comma.
QByteArray GehaltsAnfrage(const TGehaltsdaten& d)
{
    QString s = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><GEHALTSRECHNER>");
    const auto el = [&s](const char* name, const QString& wert) {
        s += QLatin1Char('<') + QLatin1String(name) + QLatin1Char('>') + wert + QLatin1String("</") + QLatin1String(name) + QLatin1Char('>');
    };
    const auto zahl = [](int i) { return QString::number(i); };
    el("BETRAG", QString::number(GehaltsCent(d.BETRAG)));
    el("ZEITRAUM", zahl(d.ZEITRAUM));
    el("MONAT", zahl(d.MONAT));
    el("JAHR", zahl(d.JAHR));
    el("GEBURTSDATUM", d.GEBURTSDATUM);
    el("KINDERLOS", zahl(d.KINDERLOS));
    el("BUNDESLAND", zahl(d.BUNDESLAND));
    el("RELIGION", zahl(d.RELIGION));
    el("STKLASSE", zahl(d.STKLASSE));
    el("AV", zahl(d.AV));
    el("PV", zahl(d.PV));
    el("RV", zahl(d.RV));
    el("KFB", GehaltsZahl(d.KFB));
    el("GZRV", zahl(d.GZRV));
    // The flag is inverted on the way out: true is sent as 0, false as 1.
    el("TARIF", d.Tarif ? QStringLiteral("0") : QStringLiteral("1"));
    el("KV", GehaltsZahl(d.KV));
    el("EINHEIT", zahl(d.EINHEIT));
    el("FREIBETRAG", QString::number(GehaltsCent(d.FREIBETRAG)));
    el("BERECHNUNGSART", zahl(d.BERECHNUNGSART));
    s += QStringLiteral("</GEHALTSRECHNER>");
    // The bytes have to match the ISO-8859-1 encoding declared in the XML header.
    return s.toLatin1();
}

// The code must match a key exactly, including the 0x prefix.
QString GehaltsFehlertext(const QString& meldung)
{
    static const QHash<QString, QString> texte{
        {QStringLiteral("0x1000"),
         QStringLiteral("Einer der benötigten Übergabeparameter fehlt oder entspricht nicht dem geforderten Übergabetyp bzw. dessen Wertebereiches.")},
        {QStringLiteral("0x1001"), QStringLiteral("Gehalt darf nicht negativ sein!")},
        {QStringLiteral("0x1002"), QStringLiteral("Bei dem Parameter Zeitraum sind nur die Werte 1 und 2 gestattet bitte prüfen.")},
        {QStringLiteral("0x1003"), QStringLiteral("Es gibt nur die Monate 1 bis 12!")},
        {QStringLiteral("0x1004"), QStringLiteral("Geburtsdatum bitte im Format tt.mm.jjjj angeben!")},
        {QStringLiteral("0x1005"), QStringLiteral("Im Feld Kinderlos sind nur die Werte 0 und 1 gültig.")},
        {QStringLiteral("0x1006"), QStringLiteral("Bei der Angabe Bundesland sind nur Angaben zwischen 1 und 17 erlaubt.")},
        {QStringLiteral("0x1007"), QStringLiteral("Bei dem Parameter Religion sind nur die Werte 0 und 1 zugelassen.")},
        {QStringLiteral("0x1008"), QStringLiteral("Bei der Steuerklasse sind nur Werte zwischen 1 und 6 gestattet.")},
        {QStringLiteral("0x1009"), QStringLiteral("Bei der Variable AV sind nur die Werte 0 und 1 zugelassen.")},
        {QStringLiteral("0x1010"), QStringLiteral("Bei der Variable PV sind nur die Werte 0 und 1 zugelassen.")},
        {QStringLiteral("0x1011"), QStringLiteral("Bei der Variable RV sind nur die Werte 0 und 1 zugelassen.")},
        {QStringLiteral("0x1012"), QStringLiteral("Beim Kinderfreibetrag sind nur Werte zwischen 0 und 10 in 0,5er-Schritten erlaubt!")},
        {QStringLiteral("0x1013"), QStringLiteral("Bei der Variable GZRF gelten nur die Werte 0 und 1.")},
        {QStringLiteral("0x1014"), QStringLiteral("Bei der Variable TARIF gelten nur die Werte 0 und 1.")},
        {QStringLiteral("0x1015"), QStringLiteral("Bitte nur einen Prozentsatz zwischen 0 und 99 eingeben!")},
        {QStringLiteral("0x1016"), QStringLiteral("Bei der Variable EINHEIT gelten nur die Werte 0 und 1.")},
        {QStringLiteral("0x1017"), QStringLiteral("Der Freibetrag darf nicht größer sein als das Gehalt!")},
        {QStringLiteral("0x1018"), QStringLiteral("Bei der Variable BERECHNUNGSART gelten nur die Werte 0 und 1")},
        {QStringLiteral("0x1019"), QStringLiteral("Bitte beachten Sie, dass der Wert positiv und kleiner als Gehalt ist.")},
    };
    return texte.value(meldung, kUnbekannt);
}

// A missing library is reported but does not stop construction: the object still carries its
// Daten, and Berechnen returns false.
TObjGehaltsrechner::TObjGehaltsrechner(int jahr) : m_jahr(jahr)
{
    const QString datei = SteuerBibliothek(jahr);
    if (!datei.isEmpty()) {
        m_lib = std::make_unique<QLibrary>(datei);
        // Dropping a library that fails to load keeps the rule that a non-null m_lib is a loaded
        // one, on which HatBibliothek and Berechnen rely.
        if (!m_lib->load())
            m_lib.reset();
    }
    if (!m_lib)
        MsgBox(QStringLiteral("Fehler: steuer%1.dll konnte nicht gefunden werden!").arg(jahr), mtError, mbOk);
    // The library accepts only its own year.
    Daten.JAHR = jahr;
}

// Destroying a QLibrary does not unload it, hence the explicit call.
TObjGehaltsrechner::~TObjGehaltsrechner()
{
    if (m_lib)
        m_lib->unload();
}

bool TObjGehaltsrechner::HatBibliothek() const
{
    return m_lib != nullptr;
}

void TObjGehaltsrechner::Leeren()
{
    Brutto = LohnSt = Soli = KiSt = KV = PV = PVAuschale = RV = AV = Abzuege = Netto = 0;
}

// True means only that the library was asked; whether it produced a result shows in Fehlertext,
// which is empty on success.
bool TObjGehaltsrechner::Berechnen()
{
    if (!m_lib)
        return false;
    // resolve returns an untyped pointer, so nothing checks that the exported function really has
    // the signature of TGetGehalt.
    const auto f = reinterpret_cast<TGetGehalt>(m_lib->resolve("getGEHALT"));
    if (!f) {
        // No answer of this run: nothing of an earlier one may stand as its result.
        Antwort.clear();
        Leeren();
        Fehlertext = QStringLiteral("Fehler: Funktion nicht geladen!");
        MsgBox(Fehlertext, mtError, mbOk);
        return false;
    }
    // The named variable keeps the request's bytes alive while the library reads them.
    const QByteArray anfrage = GehaltsAnfrage(Daten);
    const char* antwort = f(anfrage.constData());
    // The answer is copied before it is parsed. A null answer becomes an empty text, which
    // Auswerten treats as an unknown error.
    Antwort = antwort ? QByteArray(antwort) : QByteArray();
    Auswerten(Antwort);
    return true;
}

// An answer counts as readable only if it parses completely and contains ERGEBNIS; otherwise the
// amounts are zeroed and the unknown-error text is set.
void TObjGehaltsrechner::Auswerten(const QByteArray& antwort)
{
    QHash<QString, QString> w;
    if (!LeseAntwort(antwort, w) || !w.contains(QStringLiteral("ERGEBNIS"))) {
        Leeren();
        Fehlertext = kUnbekannt;
        return;
    }
    Fehlertext.clear();
    if (w.value(QStringLiteral("ERGEBNIS")) == QLatin1String("RC_ERROR")) {
        Fehlertext = GehaltsFehlertext(w.value(QStringLiteral("MELDUNG")));
        return;
    }
    struct Feld {
        const char* name;
        float TObjGehaltsrechner::*wert;
    };
    static const Feld felder[] = {{"BRUTTO", &TObjGehaltsrechner::Brutto}, {"LOHNST", &TObjGehaltsrechner::LohnSt},
                                  {"SOLI", &TObjGehaltsrechner::Soli},     {"KIST", &TObjGehaltsrechner::KiSt},
                                  {"KV", &TObjGehaltsrechner::KV},         {"PV", &TObjGehaltsrechner::PV},
                                  {"PVAUSCHALE", &TObjGehaltsrechner::PVAuschale}, {"RV", &TObjGehaltsrechner::RV},
                                  {"AV", &TObjGehaltsrechner::AV},         {"ABZUEGE", &TObjGehaltsrechner::Abzuege},
                                  {"NETTO", &TObjGehaltsrechner::Netto}};
    // Values are collected here first, so that one unreadable field cannot leave new amounts mixed
    // with old ones.
    float werte[std::size(felder)] = {};
    for (std::size_t i = 0; i < std::size(felder); ++i) {
        bool ok = false;
        // A missing element gives an empty string, which fails the conversion just as a non-number
        // does; all eleven fields are therefore required.
        const qint64 cent = w.value(QLatin1String(felder[i].name)).trimmed().toLongLong(&ok);
        if (!ok) {
            Leeren();
            Fehlertext = kUnbekannt;
            return;
        }
        // Cents back to euros: 123456 becomes 1234.56.
        werte[i] = static_cast<float>(double(cent) / 100.0);
    }
    // Reached only when every field was read, so the result changes as a whole.
    for (std::size_t i = 0; i < std::size(felder); ++i)
        this->*felder[i].wert = werte[i];
}

} // namespace px::household
