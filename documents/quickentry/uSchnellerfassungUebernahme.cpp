#include "documents/quickentry/uSchnellerfassungUebernahme.h"

#include "base/NumberDate.h"
#include "bookings/receipts/uBelegBuchung.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/quickentry/uDzoBSE.h"
#include "entities/settings/uObjUser.h"
#include "entities/uDzoSql.h"

#include <QDir>
#include <QFile>
#include <memory>

namespace px::documents {

using namespace px::entities;

namespace {

QString Ordnung(TBseSeite seite)
{
    switch (seite) {
    case BseBuchung:
    case BseDokument:
        return QStringLiteral("Datum, ") + BseSchluessel(seite);
    case BseTankquittung:
        return QStringLiteral("FahrzeugID, Datum, BSE_TankquittungID");
    default:
        return BseSchluessel(seite);
    }
}

QString Zahl(const QVariant& v, int stellen, const QString& einheit)
{
    return germanLocale().toString(v.toDouble(), 'f', stellen) + einheit;
}

} // namespace

QString BseTabelle(TBseSeite seite)
{
    static const char* const t[] = {"BSE_Buchung", "BSE_Dokument", "BSE_Tankquittung", "BSE_Merkzettel"};
    return QString::fromLatin1(t[seite]);
}

QString BseSchluessel(TBseSeite seite) { return BseTabelle(seite) + QStringLiteral("ID"); }

const QList<TBseSpalte>& BseSpalten(TBseSeite seite)
{
    static const QList<TBseSpalte> s[] = {
        {{QStringLiteral("Empfaenger"), QStringLiteral("Empfänger"), TBseFormat::Text, true},
         {QStringLiteral("Verwendung"), QStringLiteral("Verwendung"), TBseFormat::Text, true},
         {QStringLiteral("Betrag"), QStringLiteral("Betrag"), TBseFormat::Betrag, true},
         {QStringLiteral("Datum"), QStringLiteral("Datum"), TBseFormat::Datum, true},
         // The account and category the receipt names, by their names here (shown, not edited).
         {QStringLiteral("(SELECT Kontoname FROM KontoIntern k WHERE k.KontoID = BSE_Buchung.KontoID)"), QStringLiteral("Konto")},
         {QStringLiteral("(SELECT Kategoriename FROM Kategorie c WHERE c.KategorieID = BSE_Buchung.KategorieID)"), QStringLiteral("Kategorie")}},
        {{QStringLiteral("Name"), QStringLiteral("Name"), TBseFormat::Text, true},
         {QStringLiteral("Notiz"), QStringLiteral("Notiz"), TBseFormat::Text, true}},
        {{QStringLiteral("Fahrzeug"), QStringLiteral("Fahrzeug")},
         {QStringLiteral("Datum"), QStringLiteral("Datum"), TBseFormat::Datum},
         {QStringLiteral("KilometerGesamt"), QStringLiteral("KilometerGesamt"), TBseFormat::Km},
         {QStringLiteral("Tageskilometer"), QStringLiteral("Tageskilometer"), TBseFormat::Km},
         {QStringLiteral("Liter"), QStringLiteral("Liter"), TBseFormat::Liter},
         {QStringLiteral("GesamtPreis"), QStringLiteral("GesamtPreis"), TBseFormat::Betrag},
         {QStringLiteral("LiterPreis"), QStringLiteral("LiterPreis"), TBseFormat::LiterPreis}},
        {{QStringLiteral("Notiz"), QStringLiteral("Notiz"), TBseFormat::Memo}}};
    return s[seite];
}

QString BseAnzeige(const TBseSpalte& spalte, const QVariant& wert)
{
    if (!wert.isValid() || wert.isNull())
        return {};
    switch (spalte.format) {
    case TBseFormat::Betrag:
        return Zahl(wert, 2, QStringLiteral(" €"));
    case TBseFormat::Datum:
        return formatDate(wert.toDouble());
    case TBseFormat::Km:
        return Zahl(wert, 1, QStringLiteral(" km"));
    case TBseFormat::Liter:
        return Zahl(wert, 2, QStringLiteral(" l"));
    case TBseFormat::LiterPreis:
        return Zahl(wert, 3, QStringLiteral(" €"));
    default:
        return wert.toString();
    }
}

QList<TBseZeile> BseZeilen(TVXDatabase* db, TBseSeite seite)
{
    QList<TBseZeile> zeilen;
    QStringList felder{BseSchluessel(seite)};
    for (const TBseSpalte& s : BseSpalten(seite))
        felder << s.feld;
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    OpenBound(q.get(), QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(felder.join(QLatin1String(", ")), BseTabelle(seite), Ordnung(seite)), {});
    TVXDataSet* ds = q->GetDataSet();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        TBseZeile z;
        z.id = ds->Field(0).AsInteger();
        for (int c = 1; c < ds->FieldCount(); ++c)
            z.werte << (ds->Field(c).IsNull() ? QVariant() : ds->Field(c).Value());
        zeilen << z;
    }
    return zeilen;
}

int BseAnzahl(TVXDatabase* db, TBseSeite seite)
{
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    OpenBound(q.get(), QStringLiteral("SELECT COUNT(*) FROM ") + BseTabelle(seite), {});
    return q->GetDataSet()->Field(0).AsInteger();
}

bool BseWertSchreiben(TVXDatabase* db, TBseSeite seite, int id, const QString& feld, const QString& text)
{
    const TBseSpalte* spalte = nullptr;
    for (const TBseSpalte& s : BseSpalten(seite))
        if (s.feld == feld && s.editierbar)
            spalte = &s;
    if (!spalte)
        return false;
    QVariant wert = text.trimmed();
    TFieldType ft = TFieldType::ftString;
    if (spalte->format == TBseFormat::Betrag) {
        bool ok = false;
        QString t = text.trimmed();
        t.remove(QStringLiteral("€"));
        const double d = germanLocale().toDouble(t.trimmed(), &ok);
        if (!ok)
            return false;
        wert = d;
        ft = TFieldType::ftFloat;
    } else if (spalte->format == TBseFormat::Datum) {
        const QDate d = parseDate(text.trimmed());
        if (!d.isValid())
            return false;
        wert = toDayNumber(d);
        ft = TFieldType::ftFloat;
    }
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    ExecBound(q.get(), QStringLiteral("UPDATE %1 SET %2 = :w WHERE %3 = :id").arg(BseTabelle(seite), spalte->feld, BseSchluessel(seite)),
              {TBoundValue{QStringLiteral("w"), wert, ft}, TBoundValue{QStringLiteral("id"), id, TFieldType::ftInteger}});
    return true;
}

int BseSeiteWaehlen(int aktiv, const std::array<int, kBseSeiten>& anzahl)
{
    if (aktiv >= 0 && aktiv < kBseSeiten && anzahl[size_t(aktiv)] > 0)
        return aktiv;
    for (int s = 0; s < kBseSeiten; ++s)
        if (anzahl[size_t(s)] > 0)
            return s;
    return aktiv;
}

int BseFokusNachLoeschen(const QList<int>& reihenfolge, const QList<int>& markiert)
{
    int letzte = -1;
    for (int i = 0; i < reihenfolge.size(); ++i)
        if (markiert.contains(reihenfolge[i]))
            letzte = i;
    for (int i = letzte + 1; i < reihenfolge.size(); ++i)
        if (!markiert.contains(reihenfolge[i]))
            return reihenfolge[i];
    for (int id : reihenfolge)
        if (!markiert.contains(id))
            return id;
    return 0;
}

void BseLoeschen(TVXDatabase* db, TBseSeite seite, const QList<int>& ids)
{
    if (ids.isEmpty())
        return;
    QStringList liste;
    for (int id : ids)
        liste << QString::number(id);
    const QString kette = liste.join(QLatin1Char(','));
    switch (seite) {
    case BseBuchung:
        TBaseDzo::Create<TDzoBSE_Buchung>(db)->DeleteByIDListe(kette);
        break;
    case BseDokument:
        TBaseDzo::Create<TDzoBSE_Dokument>(db)->DeleteByIDListe(kette);
        break;
    case BseTankquittung:
        TBaseDzo::Create<TDzoBSE_Tankquittung>(db)->DeleteByIDListe(kette);
        break;
    default:
        TBaseDzo::Create<TDzoBSE_Merkzettel>(db)->DeleteByIDListe(kette);
    }
}

QString BseDokumentDatei(TVXDatabase* db, int bseDokumentId, const QString& dokumentePfad)
{
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    if (!OpenBound(q.get(), QStringLiteral("SELECT DateiExt, Original FROM BSE_Dokument WHERE BSE_DokumentID = :id"),
                   {TBoundValue{QStringLiteral("id"), bseDokumentId, TFieldType::ftInteger}}))
        return {};
    const TVXDataSet* ds = q->GetDataSet();
    if (ds->Field(1).AsBoolean())
        return {};
    const QString name = BseDateiName(bseDokumentId, ds->Field(0).AsString());
    if (name.isEmpty())
        return {};
    const QString pfad = QDir(dokumentePfad).filePath(name);
    return QFile::exists(pfad) ? pfad : QString();
}

QList<int> BseUebernehmen(TVXDatabase* db, TBseSeite seite, const QList<int>& ids, const std::function<int(int id)>& schritt, bool weiter)
{
    QList<int> genommen;
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    const QString tabelle = BseTabelle(seite), schluessel = BseSchluessel(seite);
    for (int id : ids) {
        if (!OpenBound(q.get(), QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :id").arg(tabelle, schluessel),
                       {TBoundValue{QStringLiteral("id"), id, TFieldType::ftInteger}}))
            continue; // gone meanwhile
        q->Close();
        // An embedded file's copy goes only once the row's deletion is committed.
        const QString kopie = seite == BseDokument ? BseDokumentDatei(db, id, ObjUser().GetDokumentePfad()) : QString();
        TVXTransaction tx(db);
        if (schritt(id) < 1) {
            tx.Rollback(); // whatever the refused step began
            if (weiter)
                continue;
            break;
        }
        ExecBound(q.get(), QStringLiteral("DELETE FROM %1 WHERE %2 = :id").arg(tabelle, schluessel),
                  {TBoundValue{QStringLiteral("id"), id, TFieldType::ftInteger}});
        tx.Commit();
        if (!kopie.isEmpty())
            QFile::remove(kopie);
        genommen << id;
    }
    return genommen;
}

int BseBelegBuchen(TVXDatabase* db, int bseBuchungId, QString* grund)
{
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    if (!OpenBound(q.get(),
                   QStringLiteral("SELECT KontoID, Datum, MwSt, Betrag, KategorieID, Verwendung, Empfaenger, EmpfaengerID FROM BSE_Buchung "
                                  "WHERE BSE_BuchungID = :id"),
                   {TBoundValue{QStringLiteral("id"), bseBuchungId, TFieldType::ftInteger}}))
        return 0;
    const TVXDataSet* ds = q->GetDataSet();
    const int konto = ds->Field(0).AsInteger();
    const double datum = ds->Field(1).AsFloat(), mwst = ds->Field(2).AsFloat(), betrag = ds->Field(3).AsFloat();
    const int kategorie = ds->Field(4).AsInteger();
    const QString verwendung = ds->Field(5).AsString(), empfaenger = ds->Field(6).AsString();
    const int empfaengerId = ds->Field(7).AsInteger();
    q->Close();
    return bookings::SaveBelegBuchung(konto, 0, datum, mwst, betrag, kategorie, verwendung, empfaenger, empfaengerId, grund);
}

QString BseBelegText(TVXDatabase* db, int bseBuchungId)
{
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    if (!OpenBound(q.get(), QStringLiteral("SELECT Empfaenger, Betrag, Datum FROM BSE_Buchung WHERE BSE_BuchungID = :id"),
                   {TBoundValue{QStringLiteral("id"), bseBuchungId, TFieldType::ftInteger}}))
        return {};
    const TVXDataSet* ds = q->GetDataSet();
    QStringList teile;
    if (!ds->Field(0).AsString().trimmed().isEmpty())
        teile << ds->Field(0).AsString().trimmed();
    teile << Zahl(ds->Field(1).AsFloat(), 2, QStringLiteral(" €"));
    if (ds->Field(2).AsFloat() > 0)
        teile << formatDate(ds->Field(2).AsFloat());
    return teile.join(QStringLiteral(", "));
}

} // namespace px::documents
