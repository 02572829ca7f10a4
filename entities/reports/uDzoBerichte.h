#pragma once
// The report definitions (table Berichte): stored evaluations and start-page blocks, their action
// entry point, the WHERE condition and grouping query built from a row, the resets to the built-in
// settings and the sort memory of grids (table TableSort).
//
// Rows also arrive through the archive import, so every stored list and sort text is outside input:
// lists reach SQL only as parsed integers, sort texts only as items of a fixed set, typed texts only
// as bound values. A row that breaks these rules is refused with uDzoBerichte01.
#include "data/dzo/uKeyValue.h"
#include "entities/uDzoAccessors.h"
#include "entities/uDzoSql.h"

#include <QList>
#include <cstdint>
#include <memory>
#include <optional>

namespace px {

// A WHERE condition over Buchung with the values it binds (":pxFreitext", ":pxBuchNrVon", ...).
// Whether a report of this type sums income and expenses (its transfers and balances then never
// count in them), not a booking list or a balance course.
inline bool BerichtZaehltEinnahmenAusgaben(int berichtTyp) { return berichtTyp != 3 && berichtTyp != 10 && !(berichtTyp >= 20 && berichtTyp <= 24); }

struct TBerichtFilter {
    QString sql;
    QList<entities::TBoundValue> params;
    // Set when the condition holds nothing but unsplit rows of states above 1 of the accounts (those
    // that are no points accounts; alleKonten or konten) and a period of value dates [valutaVon,
    // valutaBis) (both 0: none): what the running balances can answer.
    bool nurKontenUndValuta = false;
    // Set when every condition is one the kept month sums answer (uBuchungMonatSumme.h): accounts,
    // states, sign, the categories of tree 1, split parts and a period of value dates.
    bool monatsSummen = false;
    // Set when the condition holds nothing but rows with SplittID 0 of the accounts, of the states in
    // standorte (empty: all above 1) and a period of value dates: what the kept month sums count.
    bool zaehlbar = false;
    QList<int> standorte;
    bool splittTeile = false; // split parts in place of their parents (evaluations over categories)
    bool alleKonten = true;
    QList<int> konten;
    double valutaVon = 0, valutaBis = 0;
    // The period's condition as it stands in sql, and its date column (both empty: no period).
    QString datumBedingung, datumSpalte;
    // sql with the period's column unindexed: for a grouping over a period that holds (nearly) every
    // booking, a walk of the date index only adds a lookup per row.
    QString OhneDatumsIndex() const;
    // The number of bookings the condition holds, from the kept month sums of the whole months of its
    // period and the bookings of the months it cuts; -1 where the sums do not answer it.
    int AnzahlAusSummen(TVXDatabase* db) const;
    // The cents of the bookings the condition holds (points accounts left out), from the kept month
    // sums of the whole months of its period and the bookings of the months it cuts; none where the
    // sums do not answer it.
    std::optional<std::int64_t> SummeAusSummen(TVXDatabase* db) const;
    // Puts the values on a statement whose text holds the condition (after Prepare).
    void Bind(TVXSqlBase* sql) const;
    // Makes it the table object's condition, values included, and reads the object again.
    void Anwenden(TBaseDzo* dzo) const;
};

class TDzoBerichte : public TStandardDzo {
public:
    explicit TDzoBerichte(TVXDatabase* db);
    ~TDzoBerichte() override;
    QString ClassName() const override { return QStringLiteral("TDzoBerichte"); }

    PX_DZO_TEXT(BerichtTitel)
    PX_DZO_TEXT(BerichtBeschreibung)
    PX_DZO_INT(BerichtTyp)
    PX_DZO_TEXT(Felder)
    PX_DZO_TEXT(Sort)
    PX_DZO_INT(Anzeige)
    PX_DZO_TEXT(Felderbreite)
    PX_DZO_INT(DiagrammLegende)
    PX_DZO_BOOL(b3D)
    PX_DZO_INT(LegendePosition)
    PX_DZO_BOOL(Linienanzeigen)
    PX_DZO_FLOAT(Restsumme)
    PX_DZO_INT(BerichtForm)
    PX_DZO_INT(BerichtIcon)
    PX_DZO_INT(Vertikal)
    PX_DZO_INT(Horizontal)
    PX_DZO_INT(Horizontal2)
    PX_DZO_INT(DetailBerichtArt)
    PX_DZO_INT(Datum)
    PX_DZO_DATE(DatumMin)
    PX_DZO_DATE(DatumMax)
    PX_DZO_INT(Zeitraum)
    PX_DZO_BOOL(BetragFilterBuchung)
    PX_DZO_TEXT(BetragWaehrung)
    PX_DZO_INT(BetragEinAus)
    PX_DZO_INT(BetragTyp)
    PX_DZO_FLOAT(BetragMin)
    PX_DZO_FLOAT(BetragMax)
    PX_DZO_INT(Gesamtverlauf)
    PX_DZO_INT(EmpfaengerFilter)
    PX_DZO_TEXT(Empfaenger)
    PX_DZO_TEXT(Konto)
    PX_DZO_TEXT(Art)
    PX_DZO_TEXT(Standort)
    PX_DZO_TEXT(Kategorie1)
    PX_DZO_TEXT(Kategorie2)
    PX_DZO_TEXT(Kategorie3)
    PX_DZO_TEXT(Kategorie4)
    PX_DZO_TEXT(Kategorie5)
    PX_DZO_TEXT(Mwst)
    PX_DZO_TEXT(Freitext)
    PX_DZO_TEXT(Freitexttyp)
    PX_DZO_TEXT(BuchNummerVon)
    PX_DZO_TEXT(BuchNummerBis)
    PX_DZO_INT(BerichtSort)
    PX_DZO_BOOL(Gestuft)
    PX_DZO_INT(Marks)
    PX_DZO_BOOL(ZeigeKategorieKeine)
    PX_DZO_BOOL(ZeigeSplitbuchung)
    PX_DZO_BOOL(ZeigeUmbuchung)
    PX_DZO_INT(Zeitraum2)
    PX_DZO_DATE(DatumMin2)
    PX_DZO_DATE(DatumMax2)
    int GetDatum2();
    void SetDatum2(int v) { PropByName(QStringLiteral("Datum2"))->SetAsInteger(v); }
    PX_DZO_INT(Ansicht)
    PX_DZO_INT(ArtKonto)
    QString GetKategorie(int baum);

    // ---- action entry point ("Aktion" New, Edit, Bericht, Konto, Empfaenger, Kategorie) ----
    void KvbFunktion(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer);
    bool RemoveIdFromReports(const tKeyValueBearbeitung& request, const QString& column);

    // ---- single statements ----
    void UpdateColumn(int berichtId, const QString& column, const QString& value);
    void ClearTextColumn(int berichtId, const QString& column);
    void ClearKategorieSpalte(int baum);
    int GetBerichtIDByTyp(int typ);
    bool SeekByTyp(int typ, int& berichtId);
    bool SeekByTitel(const QString& titel, int gruppe);
    int GetDepotKontoID(int berichtId);
    void AddKontoToBlock(bool hinweis, int kontoId);
    void AddNeuesKonto(int berichtId, int kontoId);
    void RemoveKontoFromBlock(int kontoId);
    int CountAnsicht7();
    void ShowBerichtTyp53();

    // ---- filter ----
    void BuildFilterSqlEx(int berichtId, bool zweiterZeitraum, TBerichtFilter& filter, bool echteBuchungen);
    void BuildFilterSql(int berichtId, TBerichtFilter& filter) { BuildFilterSqlEx(berichtId, false, filter, false); }
    // The same for another period code than the stored one (one showing of the row; the row stays).
    void BuildFilterSqlZeitraum(int berichtId, int zeitraum, TBerichtFilter& filter);
    // Mode 0 filter description, 1 account-chart title, 2 balance-history title.
    void GetFilterBeschreibung(int berichtId, int modus, QString& text);

    // ---- grouping query (the dataset stays valid until the next call of either) ----
    TVXDataSet* QtBericht(const TBerichtFilter& where, int vertikal, int betragEinAus, int horizontal2, int horizontal);
    TVXDataSet* OpenSql(const QString& select);
    // The statement QtBericht runs, for the current row.
    // quelle: the table or derived table named Buchung the groups are read from.
    QString BuildBerichtSql(const QString& where, int vertikal, int betragEinAus, int horizontal2, int horizontal,
                            const QString& quelle = QStringLiteral("Buchung"));
    // Whether the grouping can be read from the kept month sums instead of the bookings.
    bool AusMonatssummen(const TBerichtFilter& where, int vertikal, int horizontal2, int horizontal);

    // ---- resets ----
    void ResetToDefaults(int modus, int berichtId, int typ);
    void ResetVordefinierterBericht(int berichtId, int typ);

    // ---- grid sort memory (table TableSort); the grid side lives with the grids ----
    // column " " or empty and direction 0 store "not sorted"; direction -1 descending, 1 ascending.
    void SaveTableSort(int kontoId, const QString& tabelle, const QString& spalte, int richtung);
    // False when nothing usable is stored; spalte comes back trimmed.
    bool LoadTableSort(int kontoId, const QString& tabelle, QString& spalte, int& richtung);

protected:
    void InitFields() override;

private:
    std::unique_ptr<TVXSqlBase> m_query;
    int m_zeitraumErsatz = -1;
    void KvbNewEdit(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer, bool neu);
    void KvbBericht(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer);
    void KvbRemove(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer, const QString& column);
    void SeekFilterFree(int berichtId);
    // The filter a new report starts with and a reset returns to: the current year, every amount.
    void SetStandardFilter();
};

namespace berichte {
// Raised for a stored list or sort text that may not enter a statement.
[[noreturn]] void Refuse(const QString& what, const QString& text);
// The list as integers, refused when an item is no number; the empty text gives no list.
QList<int> ParsedList(const QString& liste, const QString& column);
// "(1,2,3)" from a parsed list.
QString ListSql(const QList<int>& ids);
// ORDER BY items of the grouping query from a stored sort text; refused unless every item is a
// known result column with an optional ASC/DESC.
QString SortSql(const QString& sort);
// Jet's calendar week (week 1 holds 1 January, weeks begin on Sunday) of a day-number column, in
// SQLite form.
QString JetWeekSql(const QString& column);
} // namespace berichte

} // namespace px
