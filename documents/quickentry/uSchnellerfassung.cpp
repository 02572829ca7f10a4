#include "documents/quickentry/uSchnellerfassung.h"

#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/quickentry/uDzoBSE.h"
#include "entities/uDzoSql.h"
#include "platform/RegularFile.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <memory>

#include <fcntl.h>
#include <unistd.h>
#include <stdexcept>

namespace px::documents {

using namespace px::entities;

namespace {

enum class Typ { Text, Ganz, Zahl, Datum, Bool };
struct Spalte {
    const char* name;
    Typ typ;
};
struct Ziel {
    const char* liste;
    const char* tabelle;
    const char* schluessel;
    QList<Spalte> spalten;
};

const QList<Ziel>& Ziele()
{
    static const QList<Ziel> z{
        {"Belege", "BSE_Buchung", "BSE_BuchungID",
         {{"KontoID", Typ::Ganz}, {"Empfaenger", Typ::Text}, {"EmpfaengerID", Typ::Ganz}, {"KategorieID", Typ::Ganz}, {"Betrag", Typ::Zahl},
          {"ArtID", Typ::Ganz}, {"Datum", Typ::Datum}, {"Verwendung", Typ::Text}, {"MwSt", Typ::Zahl}}},
        {"Dokumente", "BSE_Dokument", "BSE_DokumentID",
         {{"Name", Typ::Text}, {"Datum", Typ::Datum}, {"DokumentArtID", Typ::Ganz}, {"Erfasst", Typ::Datum}, {"Notiz", Typ::Text},
          {"Original", Typ::Bool}, {"Dateiname", Typ::Text}, {"Servername", Typ::Text}, {"DateiExt", Typ::Text}}},
        {"Tankquittungen", "BSE_Tankquittung", "BSE_TankquittungID",
         {{"Fahrzeug", Typ::Text}, {"FahrzeugID", Typ::Ganz}, {"Datum", Typ::Datum}, {"KilometerGesamt", Typ::Zahl}, {"Tageskilometer", Typ::Zahl},
          {"GesamtPreis", Typ::Zahl}, {"Liter", Typ::Zahl}, {"LiterPreis", Typ::Zahl}, {"Notiz", Typ::Text}, {"Vollgetankt", Typ::Bool}}},
        {"Merkzettel", "BSE_Merkzettel", "BSE_MerkzettelID", {{"Notiz", Typ::Text}}}};
    return z;
}

// The field's value for its column; a date or number that is none refuses the file (thrown), so
// that no record is taken with 30.12.1899 or an amount read from a part of its text.
QVariant Wert(const QString& name, const QString& text, Typ typ, TFieldType& ft)
{
    const QString t = text.trimmed();
    const auto falsch = [&](const char* was) {
        throw std::runtime_error(QStringLiteral("das Feld %1 \"%2\" ist %3.").arg(name, t.left(40), QString::fromUtf8(was)).toStdString());
    };
    switch (typ) {
    case Typ::Ganz:
        ft = TFieldType::ftInteger;
        return t.toInt();
    case Typ::Zahl: {
        ft = TFieldType::ftFloat;
        // Written with a decimal comma and without grouping; a point stands for the comma.
        static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral("[-+]?\\d{1,11}(?:[,.]\\d{1,6})?")));
        if (!form.match(t).hasMatch())
            falsch("keine Zahl bis 99.999.999.999");
        return QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }
    case Typ::Bool:
        ft = TFieldType::ftBoolean;
        return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t == QLatin1String("-1") || t == QLatin1String("1");
    case Typ::Datum: {
        ft = TFieldType::ftFloat;
        const QStringList teile = t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral("(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})")));
        const QRegularExpressionMatch m = form.match(teile.value(0));
        const QDate d = m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()) : QDate();
        if (!d.isValid() || d.year() < 1)
            falsch("kein Datum");
        const QTime zeit = teile.size() > 1 ? QTime::fromString(teile[1], teile[1].count(QLatin1Char(':')) == 2 ? QStringLiteral("H:mm:ss") : QStringLiteral("H:mm"))
                                            : QTime(0, 0);
        return toDayNumber(QDateTime(d, zeit.isValid() ? zeit : QTime(0, 0)));
    }
    default:
        ft = TFieldType::ftString;
        return t;
    }
}

bool Fehler(QString& fehler, const QString& text)
{
    fehler = text;
    return false;
}

bool Schreiben(const QString& datei, const QByteArray& inhalt, QString& fehler)
{
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size() || !f.commit())
        return Fehler(fehler, QStringLiteral("Die Transferdatei \"%1\" konnte nicht geschrieben werden.").arg(datei));
    return true;
}

// A document file of the import: a failed import removes it again, and one sync for all of them
// comes before the transfer file loses its copy.
bool DateiSchreiben(const QString& datei, const QByteArray& inhalt, QString& fehler)
{
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size() || !f.flush())
        return Fehler(fehler, QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(datei));
    return true;
}

// One sync of the documents' file system: far cheaper than one per file.
bool DateienSichern(const QString& ordner)
{
    const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::syncfs(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

namespace {

// A date column in the program's format; its time only when it has one.
QString DatumText(double tag)
{
    const QDateTime t = dateTimeFromDayNumber(tag);
    return t.time() == QTime(0, 0) ? formatDate(t.date()) : formatDate(t.date()) + t.time().toString(QStringLiteral(" hh:mm:ss"));
}

} // namespace

QString TransferSperre(const QString& transferdatei) { return transferdatei + QStringLiteral(".lock"); }

TTransferDaten StammdatenLesen(TVXDatabase* db)
{
    TTransferDaten d;
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    auto liste = [&](const QString& name, const QString& sql) {
        TTransferListe& l = d.ListeAnlegen(name);
        OpenBound(q.get(), sql, {});
        TVXDataSet* ds = q->GetDataSet();
        for (ds->First(); !ds->Eof(); ds->Next()) {
            TTransferSatz s;
            for (int c = 0; c < ds->FieldCount(); ++c) {
                const TVXField f = ds->Field(c);
                if (f.IsNull())
                    continue;
                const QVariant v = f.Value();
                const TFieldType typ = f.DataType();
                QString text;
                if ((typ == TFieldType::ftDate || typ == TFieldType::ftDateTime) && v.canConvert<double>())
                    text = DatumText(v.toDouble());
                else if (v.typeId() == QMetaType::Double)
                    text = QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
                else
                    text = v.toString();
                s.felder.append({f.FieldName(), text});
                // The column's type code beside its value, as the quick-entry program's readers may use it.
                s.datentypen.append(int(typ));
            }
            l.saetze.append(s);
        }
        q->Close();
    };
    liste(QStringLiteral("Fahrzeuge"), QStringLiteral("SELECT * FROM VD_Auto_Typ"));
    liste(QStringLiteral("Konten"), QStringLiteral("SELECT KontoID, KontoTyp, Kontoname FROM KontoIntern WHERE KontoTyp < 400"));
    d.listen.append(ZahlungsArten());
    liste(QStringLiteral("Kategorien"), QStringLiteral("SELECT KategorieID, SortierID, Kategoriename FROM Kategorie WHERE BaumID=1 OR KategorieID = 0"));
    liste(QStringLiteral("Empfänger"), QStringLiteral("SELECT AdressID, SpeichernUnter FROM Adressen"));
    liste(QStringLiteral("DokumentArt"), QStringLiteral("SELECT * FROM DokumentArt"));
    return d;
}

bool BSE_StammdatenSchreiben(TVXDatabase* db, const QString& transferdatei, QString& fehler)
{
    QLockFile sperre(TransferSperre(transferdatei));
    if (!sperre.tryLock(10000))
        return Fehler(fehler, QStringLiteral("Die Transferdatei ist gesperrt."));
    TTransferDaten d = StammdatenLesen(db);
    // The quick-entry program's records waiting in the file stay; only the master lists are new. A
    // file that cannot be read counts as empty.
    QFile alt(transferdatei);
    if (alt.exists() && alt.size() <= kTransferMaxBytes && alt.open(QIODevice::ReadOnly)) {
        TTransferDaten vorhanden;
        QString grund;
        if (TransferLesen(alt.readAll(), vorhanden, grund))
            for (TTransferListe& l : vorhanden.listen)
                if (IstErfassungsliste(l.name))
                    d.listen.append(std::move(l));
        alt.close();
    }
    return Schreiben(transferdatei, TransferSchreiben(d), fehler);
}

int BSE_DatenEinlesen(TVXDatabase* db, const QString& transferdatei, const QString& dokumentePfad, QString& fehler,
                      const std::function<void(int zeile)>& nachZeile)
{
    // The quick-entry program's append waits for this lock until the file is reset.
    QLockFile sperre(TransferSperre(transferdatei));
    if (!sperre.tryLock(10000)) {
        fehler = QStringLiteral("Die Transferdatei ist gesperrt.");
        return -1;
    }
    if (!QFileInfo::exists(transferdatei))
        return 0;
    QByteArray bytes;
    QString grund;
    if (!platform::readRegularFile(transferdatei, kTransferMaxBytes, bytes, grund)) {
        fehler = QStringLiteral("Die Transferdatei kann nicht gelesen werden. ") + grund;
        return -1;
    }
    TTransferDaten daten;
    if (!TransferLesen(bytes, daten, fehler))
        return -1;
    if (daten.AnzahlErfasst() == 0)
        return 0;
    QStringList neueDateien;
    int zeilen = 0;
    try {
        TVXTransaction tx(db);
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        for (const Ziel& z : Ziele()) {
            const TTransferListe* l = daten.Liste(QString::fromLatin1(z.liste));
            if (!l)
                continue;
            for (const TTransferSatz& s : l->saetze) {
                QStringList spalten, marken;
                QList<TBoundValue> werte;
                for (const Spalte& sp : z.spalten) {
                    const QString name = QString::fromLatin1(sp.name);
                    if (!s.Hat(name))
                        continue;
                    TFieldType ft = TFieldType::ftString;
                    const QVariant v = Wert(name, s.Wert(name), sp.typ, ft);
                    spalten << name;
                    marken << QStringLiteral(":p") + name;
                    werte.append(TBoundValue{QStringLiteral("p") + name, v, ft});
                }
                const QString tabelle = QString::fromLatin1(z.tabelle);
                if (spalten.isEmpty())
                    ExecBound(q.get(), QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(tabelle), QList<TBoundValue>{});
                else
                    ExecBound(q.get(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabelle, spalten.join(QLatin1String(", ")), marken.join(QLatin1String(", "))),
                              werte);
                OpenBound(q.get(), QStringLiteral("SELECT MAX(%1) FROM %2").arg(QString::fromLatin1(z.schluessel), tabelle), QList<TBoundValue>{});
                const int id = q->GetDataSet()->Field(0).AsInteger();
                q->Close();
                if (tabelle == QLatin1String("BSE_Dokument") && s.Hat(QStringLiteral("Datei"))) {
                    // The reader decoded and checked the file.
                    const QByteArray& inhalt = s.datei;
                    const QString name = BseDateiName(id, s.Wert(QStringLiteral("DateiExt")));
                    if (name.isEmpty())
                        throw std::runtime_error("Die Datei eines Dokuments ist nicht zulässig.");
                    QDir().mkpath(dokumentePfad);
                    const QString ziel = QDir(dokumentePfad).filePath(name);
                    QString grund;
                    if (!DateiSchreiben(ziel, inhalt, grund))
                        throw std::runtime_error(grund.toStdString());
                    neueDateien << ziel;
                }
                ++zeilen;
                if (nachZeile)
                    nachZeile(zeilen);
            }
        }
        // The documents are on disk before the transfer file gives up their only other copy.
        if (!neueDateien.isEmpty() && !DateienSichern(dokumentePfad))
            throw std::runtime_error("Die Dokumente konnten nicht gesichert werden.");
        tx.Commit();
    } catch (const std::exception& e) {
        // The rolled-back rows' files go too; the transfer file stays as it was.
        for (const QString& d : neueDateien)
            QFile::remove(d);
        fehler = QStringLiteral("Die Daten der Schnellerfassung konnten nicht übernommen werden: ") + QString::fromUtf8(e.what());
        return -1;
    }
    // Only after the commit: the file keeps its master lists, the records are gone.
    grund.clear();
    if (!Schreiben(transferdatei, TransferSchreiben(StammdatenLesen(db)), grund))
        fehler = grund;
    return zeilen;
}

} // namespace px::documents
