#pragma once
// The income-surplus statement and the VAT pre-registration without widgets. Every line is rounded
// to cents first and the totals are built from the rounded lines, so printed figures add up.
#include <QList>
#include <QString>
#include <functional>

namespace px::reports {

// The three sums of one category of the tree over the period, in cents; vorhanden false when the
// tree has no category of that name.
struct TKategorieSummen {
    bool vorhanden = false;
    qint64 netto = 0, steuer = 0, brutto = 0;
};
using TSummenQuelle = std::function<TKategorieSummen(const QString& kategoriename)>;

// The sums over the bookings of the period (days, both included) for the categories of the tree;
// opening balances, split heads and transfers never count.
TSummenQuelle DatenbankSummen(int baumId, double von, double bis);

// ---- income-surplus statement ----

struct TUeberschussZeile {
    QString name;
    bool einnahme = true;
    bool brutto = false; // the two tax-office lines enter gross, without a VAT share
    qint64 wert = 0, steuer = 0;
};

struct TUeberschuss {
    QList<TUeberschussZeile> zeilen; // 13 income, "Erstattete Umsatzsteuer", 20 expense, "Bezahlte Umsatzsteuer"
    qint64 umsatzsteuer = 0, vorsteuer = 0;
    qint64 einnahmen = 0, ausgaben = 0, ergebnis = 0;
    bool Gewinn() const { return ergebnis >= 0; }
    qint64 Wert(const QString& name) const;
};

TUeberschuss BerechneUeberschuss(const TSummenQuelle& quelle);

// ---- VAT pre-registration ----

enum class TKzArt {
    Netto,          // net only
    NettoSteuer,    // net and tax
    MinusSteuer,    // -tax in the tax column
    Kz61,           // -tax(61) + tax 97, 93 and 94, when the category exists
    MinusBrutto,    // -gross in the tax column
};

struct TKennzahl {
    QString kz;
    QString kategorie; // category name in the tree
    QString abschnitt; // section heading above the row (empty: none)
    QString text;      // caption on the page and the form
    TKzArt art = TKzArt::Netto;
    qint64 netto = 0, steuer = 0;
    QString formKz;    // the field number the period's form gives the row (empty: kz)
    const QString& FormKz() const { return formKz.isEmpty() ? kz : formKz; }
};

struct TUstVoranmeldung {
    QList<TKennzahl> kennzahlen;
    qint64 summe1 = 0, summe2 = 0, summe3 = 0, summe4 = 0;
    const TKennzahl* Kz(const QString& kz) const;
};

// The figures in the order of the 2006 form.
QList<TKennzahl> UstKennzahlen();
// The figures with the captions and field numbers of the form for a period from the day von (a day
// number; 0: the 2006 form): from 2007 on the standard rate is 19 % in fields 81 and 89.
QList<TKennzahl> UstKennzahlen(double von);
TUstVoranmeldung BerechneUstVoranmeldung(const TSummenQuelle& quelle, double von = 0);

// "1234,56": fixed point, two decimals, no thousands separator.
QString FestBetrag(qint64 cent);

} // namespace px::reports
