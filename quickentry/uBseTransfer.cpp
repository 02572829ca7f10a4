#include "quickentry/uBseTransfer.h"

#include "base/Globals.h"
#include "documents/quickentry/uSchnellerfassung.h"
#include "documents/quickentry/uUtilSchnellerfassung.h"
#include "platform/RegularFile.h"
#include "platform/Registry.h"
#include "shell/main/uSingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

namespace px::quickentry {

using documents::TTransferDaten;
using documents::TTransferSatz;

namespace {

bool Fehler(QString& fehler, const QString& text)
{
    fehler = text;
    return false;
}

// a * b / c rounded half away from zero; 0 for a zero divisor.
qint64 MulDiv(qint64 a, qint64 b, qint64 c)
{
    if (c == 0)
        return 0;
    const __int128 p = __int128(a) * b;
    const __int128 q = p / c, r = p % c;
    const bool negativ = (p < 0) != (c < 0);
    const __int128 r2 = (r < 0 ? -r : r) * 2;
    const __int128 c2 = c < 0 ? -__int128(c) : __int128(c);
    return qint64(r2 >= c2 ? (negativ ? q - 1 : q + 1) : q);
}

QString Festkomma(qint64 wert, int stellen)
{
    qint64 teiler = 1;
    for (int i = 0; i < stellen; ++i)
        teiler *= 10;
    const bool negativ = wert < 0;
    const quint64 betrag = negativ ? quint64(-wert) : quint64(wert);
    QString text = QString::number(betrag / quint64(teiler));
    QString rest = QString::number(betrag % quint64(teiler)).rightJustified(stellen, QLatin1Char('0'));
    while (rest.endsWith(QLatin1Char('0')))
        rest.chop(1);
    if (!rest.isEmpty())
        text += QLatin1Char(',') + rest;
    return negativ && text != QLatin1String("0") ? QLatin1Char('-') + text : text;
}

} // namespace

QString ProduktAnzeigename()
{
    platform::Registry r(platform::RegRoot::CurrentUser);
    const QString name = r.openKey(kProductBaseKey, false) ? r.readString(QStringLiteral("Produktname")) : QString();
    return name.isEmpty() ? QString::fromLatin1(kProductName) : name;
}

bool IsQuickEntryActivated() { return !LiesText(QStringLiteral("DBID")).isEmpty(); }

QString GetTransferFileName() { return LiesText(QStringLiteral("Transferdatei")); }

int LiesEinstellung(const QString& name, int vorgabe, bool* ok)
{
    platform::Registry r(platform::RegRoot::CurrentUser);
    if (!r.openKey(documents::SchnellerfassungSchluessel(), false)) {
        if (ok)
            *ok = false;
        return vorgabe;
    }
    return r.readInteger(name, vorgabe, ok);
}

QString LiesText(const QString& name)
{
    platform::Registry r(platform::RegRoot::CurrentUser);
    return r.openKey(documents::SchnellerfassungSchluessel(), false) ? r.readString(name) : QString();
}

bool SchreibeEinstellung(const QString& name, int wert)
{
    platform::Registry r(platform::RegRoot::CurrentUser);
    return r.openKey(documents::SchnellerfassungSchluessel(), true) && r.writeInteger(name, wert);
}

bool SchreibeText(const QString& name, const QString& wert)
{
    platform::Registry r(platform::RegRoot::CurrentUser);
    return r.openKey(documents::SchnellerfassungSchluessel(), true) && r.writeString(name, wert);
}

QString BseZahl(double wert)
{
    QString t = QString::number(wert, 'g', 15);
    if (t.contains(QLatin1Char('e')))
        t = QString::number(wert, 'f', 6);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString BseCent(qint64 cent) { return Festkomma(cent, 2); }

QString BseTausendstel(qint64 tausendstel) { return Festkomma(tausendstel, 3); }

QString BseDatum(const QDate& tag) { return tag.toString(QStringLiteral("dd.MM.yyyy")); }

QString BseDatumZeit(const QDateTime& zeit)
{
    if (zeit.time() == QTime(0, 0))
        return BseDatum(zeit.date());
    return BseDatum(zeit.date()) + QLatin1Char(' ') + zeit.time().toString(QStringLiteral("hh:mm:ss"));
}

QString BseBase64(const QByteArray& daten) { return QString::fromLatin1(daten.toBase64()); }

TTransferSatz BelegSatz(const TBelegEingabe& e)
{
    TTransferSatz s;
    auto f = [&](const char* name, const QString& wert) { s.felder.append({QString::fromLatin1(name), wert}); };
    f("Konto", e.konto);
    f("KontoID", QString::number(e.kontoId));
    if (!e.empfaenger.isEmpty()) {
        f("Empfaenger", e.empfaenger);
        f("EmpfaengerID", QString::number(e.empfaengerId));
    }
    if (!e.kategorie.isEmpty()) {
        f("Kategorie", e.kategorie);
        f("KategorieID", QString::number(e.kategorieId));
    }
    f("Betrag", BseCent(e.betragCent));
    f("ArtID", QString::number(e.artId));
    f("Datum", BseDatum(e.datum));
    if (!e.verwendung.isEmpty())
        f("Verwendung", e.verwendung);
    f("MwSt", BseZahl(e.mwst));
    return s;
}

TTransferSatz DokumentSatz(const TDokumentEingabe& e)
{
    TTransferSatz s;
    auto f = [&](const char* name, const QString& wert) { s.felder.append({QString::fromLatin1(name), wert}); };
    f("Name", e.name);
    f("Datum", BseDatum(e.datum));
    f("DokumentArtID", QString::number(e.artId));
    f("Erfasst", BseDatum(e.erfasst));
    if (!e.notiz.isEmpty())
        f("Notiz", e.notiz);
    // Always the content: a link would name a path on this machine for the main program to open.
    f("Original", QStringLiteral("0"));
    f("DateiExt", e.dateiExt);
    f("Datei", BseBase64(e.inhalt));
    return s;
}

TTransferSatz TankSatz(const TTankEingabe& e)
{
    TTransferSatz s;
    auto f = [&](const char* name, const QString& wert) { s.felder.append({QString::fromLatin1(name), wert}); };
    if (e.fahrzeugId != 0 || !e.fahrzeug.isEmpty()) {
        f("Fahrzeug", e.fahrzeug);
        f("FahrzeugID", QString::number(e.fahrzeugId));
    }
    f("Datum", BseDatumZeit(e.zeit));
    if (e.kmGesamtZehntel != 0)
        f("KilometerGesamt", Festkomma(e.kmGesamtZehntel, 1));
    if (e.tripZehntel != 0)
        f("Tageskilometer", Festkomma(e.tripZehntel, 1));
    f("GesamtPreis", BseCent(e.betragCent));
    f("Liter", BseTausendstel(e.literTausendstel));
    f("LiterPreis", BseTausendstel(e.preisTausendstel));
    if (!e.notiz.isEmpty())
        f("Notiz", e.notiz.left(255));
    f("Vollgetankt", e.vollgetankt ? QStringLiteral("-1") : QStringLiteral("0"));
    return s;
}

TTransferSatz MerkzettelSatz(const QString& notiz) { return TTransferSatz{{{QStringLiteral("Notiz"), notiz}}}; }

bool BseLesen(const QString& datei, TTransferDaten& daten, QString& fehler)
{
    daten = {};
    if (!QFileInfo::exists(datei))
        return true;
    QByteArray bytes;
    QString grund;
    if (!platform::readRegularFile(datei, documents::kTransferMaxBytes, bytes, grund))
        return Fehler(fehler, QStringLiteral("Die Transferdatei kann nicht gelesen werden. ") + grund);
    return documents::TransferLesen(bytes, daten, fehler);
}

bool BseAnhaengen(const QString& datei, const QString& liste, const TTransferSatz& satz, QString& fehler, int sperreMs)
{
    if (datei.isEmpty())
        return Fehler(fehler, QStringLiteral("Es ist keine Transferdatei eingestellt."));
    QLockFile sperre(documents::TransferSperre(datei));
    if (!sperre.tryLock(sperreMs))
        return Fehler(fehler, QStringLiteral("Die Transferdatei ist gesperrt."));
    TTransferDaten daten;
    QString grund;
    if (!BseLesen(datei, daten, grund)) {
        // A device or folder behind the name is neither copied nor saved over.
        if (!QFileInfo(datei).isFile())
            return Fehler(fehler, grund);
        // Saving the empty document over it would lose every record the file still holds.
        const QString kopie = datei + QStringLiteral(".bad");
        QFile::remove(kopie);
        QFile::copy(datei, kopie);
        return Fehler(fehler, QStringLiteral("Die Transferdatei ist fehlerhaft (%1) und wurde nicht überschrieben. Eine Kopie liegt unter \"%2\".")
                                  .arg(grund, QDir::toNativeSeparators(kopie)));
    }
    daten.ListeAnlegen(liste).saetze.append(satz);
    QSaveFile f(datei);
    const QByteArray inhalt = documents::TransferSchreiben(daten);
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size() || !f.commit())
        return Fehler(fehler, QStringLiteral("Die Transferdatei \"%1\" konnte nicht geschrieben werden.").arg(QDir::toNativeSeparators(datei)));
    return true;
}

bool StammListe(const TTransferDaten& daten, const QString& liste, const QString& idFeld, const QString& textFeld, QList<TStammEintrag>& eintraege,
                const QString& elternFeld)
{
    eintraege.clear();
    const documents::TTransferListe* l = daten.Liste(liste);
    if (!l)
        return true; // a missing list is an empty one
    for (const TTransferSatz& s : l->saetze) {
        if (!s.Hat(idFeld) || !s.Hat(textFeld))
            return false;
        bool ok = false;
        TStammEintrag e;
        e.id = s.Wert(idFeld).trimmed().toInt(&ok);
        if (!ok)
            return false;
        e.text = s.Wert(textFeld).left(100);
        if (!elternFeld.isEmpty() && s.Hat(elternFeld))
            e.eltern = s.Wert(elternFeld).trimmed().toInt();
        eintraege << e;
    }
    return true;
}

void NachTextSortieren(QList<TStammEintrag>& eintraege)
{
    std::stable_sort(eintraege.begin(), eintraege.end(),
                     [](const TStammEintrag& a, const TStammEintrag& b) { return QString::localeAwareCompare(a.text, b.text) < 0; });
}

TTankRechner::Feld TTankRechner::Validiert(Feld feld, qint64& liter, qint64& betrag, qint64& preis)
{
    if (feld == Keins)
        return Keins;
    if (feld != m_letztes) {
        m_vorheriges = m_letztes;
        m_letztes = feld;
    }
    if (m_vorheriges == Keins)
        return Keins;
    Feld ziel;
    switch (m_letztes) {
    case Liter:
        ziel = m_vorheriges == Preis ? Betrag : Preis;
        break;
    case Preis:
        ziel = m_vorheriges == Betrag ? Liter : Betrag;
        break;
    default:
        ziel = m_vorheriges == Liter ? Preis : Liter;
    }
    m_berechnet = ziel;
    // Thousandths of a euro per litre times thousandths of a litre give hundred-thousandths of a cent.
    switch (ziel) {
    case Liter:
        liter = MulDiv(betrag, 10000, preis);
        break;
    case Preis:
        preis = MulDiv(betrag, 10000, liter);
        break;
    default:
        betrag = MulDiv(preis, liter, 10000);
    }
    return ziel;
}

bool NotifyMainProgram()
{
    return shell::TSingleInstance::SendMessage(shell::DefaultInstanceNames().serverName, 3524, 12, 0);
}

QString AcceptedDocumentFile(const QString& argument)
{
    if (argument.isEmpty() || argument.contains(QLatin1Char('*')) || argument.contains(QLatin1Char('?')))
        return {};
    const QFileInfo fi(argument);
    if (!fi.isAbsolute() || !fi.exists() || !fi.isFile())
        return {};
    return fi.absoluteFilePath();
}

TBseInstanz BseInstanzNamen()
{
    const QDir dir = QFileInfo(shell::DefaultInstanceNames().lockFile).absoluteDir();
    return {dir.filePath(QStringLiteral("Korvani Pennox Schnellerfassung.lock")), dir.filePath(QStringLiteral("pennox-schnellerfassung.sock"))};
}

} // namespace px::quickentry
