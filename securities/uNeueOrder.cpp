/*
 * Turns the input of the order dialog into a stored depot order, with its settlement booking and
 * the day's quote where they apply. The small functions at the top supply defaults, sums and
 * checks that work on the input alone; the two request builders translate it into key/value
 * requests. SpeichereOrder runs these requests in one transaction, the booking first because the
 * order stores its ID. It does not call PruefeEingaben, so the caller has to check the input
 * beforehand. Amounts are divided by the exchange rate, which therefore means foreign units per
 * euro.
 */
#include "securities/uNeueOrder.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/securities/uDzoDepotOrder.h"
#include "entities/securities/uDzoKurse.h"
#include "entities/securities/uDzoWertpapiere.h"
#include "entities/uDzoSql.h"
#include "securities/uPortfolio.h"

#include <QDate>
#include <QStringList>
#include <cmath>
#include <stdexcept>

namespace px::securities {

namespace {

TDzoKontoIntern* Konten() { return GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern); }

// Carries a message out of the middle of SpeichereOrder to its rollback. The QString is kept
// beside what() so that the text reaches the user without a conversion through a narrow string.
struct TFehler : std::runtime_error {
    explicit TFehler(const QString& t) : std::runtime_error(t.toStdString()), text(t) {}
    QString text;
};

// Gives an empty name when there is no database, no valid ID or no matching address.
QString AdressName(int adressId)
{
    if (!GlobalDatabase || adressId <= 0)
        return QString();
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    QString name;
    if (entities::OpenBound(q.get(), QStringLiteral("SELECT SpeichernUnter FROM Adressen WHERE AdressID=:id"), {entities::BindInt(QStringLiteral("id"), adressId)}))
        name = q->GetDataSet()->Field(0).AsString();
    q->Close();
    return name;
}

// Orders that change the number of pieces without a price. They have no securities total and store
// no quote. The mode is tested as well because ListIndex has a meaning in the order mode alone.
bool IstNennwertAenderung(const TOrderEingabe& e)
{
    return e.Modus == OrderModus::Order &&
           (e.ListIndex == OrderListe::Nennwertumstellung || e.ListIndex == OrderListe::Gratisaktien || e.ListIndex == OrderListe::Splitting);
}

} // namespace

// The positions must match the OrderListe values and the table in GetOrderTyp; a text inserted in
// one place alone would label orders with the wrong type.
QStringList OrderListenTexte()
{
    return {QStringLiteral("Ankauf"),       QStringLiteral("Verkauf"),       QStringLiteral("Endfälligkeit"),
            QStringLiteral("Nennwertumstellung"), QStringLiteral("Gratisaktien"), QStringLiteral("BRAbschlag einbuchen"),
            QStringLiteral("Splitting")};
}

// A coupon ignores the list index and is told apart by the kind of security: interest for a bond,
// a dividend for everything else. An index outside the list gives 0.
int GetOrderTyp(int modus, int listIndex, int wpTyp)
{
    if (modus == OrderModus::Kupon)
        return wpTyp == WpTyp::Anleihe ? OrderTyp::Zinsen : OrderTyp::Dividende;
    static const int typen[] = {OrderTyp::Ankauf,  OrderTyp::Verkauf,    OrderTyp::Endfaelligkeit, OrderTyp::Nennwertumstellung,
                                OrderTyp::Gratisaktien, OrderTyp::BRAbschlag, OrderTyp::Splitting};
    return listIndex >= 0 && listIndex < 7 ? typen[listIndex] : 0;
}

namespace {

// Easter Sunday of the year (the Gregorian computus).
QDate Ostersonntag(int jahr)
{
    // For 2024: a=10, h=4, l=5 and m=0, so h+l-7m+114 is 123; 123/31 gives month 3 and 123%31+1
    // gives day 31, hence 31 March.
    const int a = jahr % 19, b = jahr / 100, c = jahr % 100, d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
    const int monat = (h + l - 7 * m + 114) / 31, tag = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(jahr, monat, tag);
}

// A day on which the banks settle: a weekday but New Year, Good Friday, Easter Monday, 1 May and
// the Christmas days.
bool IstBankarbeitstag(const QDate& d)
{
    if (d.dayOfWeek() == Qt::Saturday || d.dayOfWeek() == Qt::Sunday)
        return false;
    if ((d.month() == 1 && d.day() == 1) || (d.month() == 5 && d.day() == 1) || (d.month() == 12 && (d.day() == 25 || d.day() == 26)))
        return false;
    // Good Friday and Easter Monday move with Easter: for 31 March 2024 they are 29 March and 1
    // April.
    const QDate ostern = Ostersonntag(d.year());
    return d != ostern.addDays(-2) && d != ostern.addDays(1);
}

} // namespace

double ValutaZu(double schlusstag)
{
    // Two days after the trade, on the next day the banks settle when that one is none.
    QDate d = dateFromDayNumber(std::floor(schlusstag)).addDays(2);
    // Checked day by day because holidays and weekends can adjoin: a trade on Wednesday 27 March
    // 2024 first gives Good Friday the 29th, then passes the weekend and Easter Monday and ends on
    // Tuesday 2 April.
    while (!IstBankarbeitstag(d))
        d = d.addDays(1);
    return toDayNumber(d);
}

// 5.5 percent of both taxes together: 160 and 0 give 8.8.
double SolZAus(double kest, double zast) { return RoundTo(4, (kest + zast) * 0.055); }

// Proposes the tax on a yield given in the security's currency. A share sets kest alone and a bond
// zast alone; the other value, and both for other kinds or a rate of 0, stay as the caller passed
// them. A dividend of 1000 at a rate of 1.25 is 800 euros and gives a kest of 160.
void SteuerVorgabe(int wpTyp, double ertrag, double wechselkurs, double& kest, double& zast)
{
    if (wechselkurs == 0)
        return;
    if (wpTyp == WpTyp::Aktie)
        kest = RoundTo(4, ertrag / wechselkurs * 0.2);
    else if (wpTyp == WpTyp::Anleihe)
        zast = RoundTo(4, ertrag / wechselkurs * 0.3);
}

double ErtragGesamt(double stueck, double proStueck) { return RoundTo(4, stueck * proStueck); }
// The fifth decimal keeps the way back exact in common cases: 100 for 3 pieces gives 33.33333, and
// ErtragGesamt rounds 99.99999 to 100 again. No pieces give 0 instead of a division by zero.
double ErtragProStueck(double stueck, double gesamt) { return stueck > 0 ? RoundTo(5, gesamt / stueck) : 0; }

// In the security's currency. Coupons give 0 here because Gesamtsumme adds their yield separately.
double WpSumme(const TOrderEingabe& e)
{
    if (e.Modus == OrderModus::Kupon || IstNennwertAenderung(e))
        return 0;
    return TDZODepotOrder::BerechneWpSumme(e.Stueckzahl, e.Kurs, e.Kursfaktor, e.Stueckzinsen);
}

// Hidden fields may still hold values, so they count as 0. BaueOrderAnfrage tests the same flag,
// which keeps the stored fees in step with the total.
double GebuehrenSumme(const TOrderEingabe& e)
{
    return e.GebuehrenSichtbar ? e.Courtage + e.Spesen + e.Gebuehren + e.Fremdspesen : 0;
}

double SteuerSumme(const TOrderEingabe& e)
{
    return e.SteuernSichtbar ? e.KOSt + e.KESt + e.QStAnrechenbar + e.QStErstattbar + e.ZASt + e.SolZ : 0;
}

// The amount in euros that the booking and the order's cash flow share. A missing exchange rate
// gives 0 rather than a division by zero.
double Gesamtsumme(const TOrderEingabe& e)
{
    if (e.Wechselkurs == 0)
        return 0;
    // The yield is converted here, while the securities total goes on unconverted together with
    // the rate.
    const double d = e.Modus == OrderModus::Kupon ? e.DivGesamt / e.Wechselkurs : 0;
    return TDZODepotOrder::BerechneGesamtsumme(GetOrderTyp(e.Modus, e.ListIndex, e.WpTyp), WpSumme(e), e.Wechselkurs, GebuehrenSumme(e),
                                               SteuerSumme(e), d);
}

// Returns the message for the first missing field, or an empty text when the input will do. The
// checks run from the least to the most important field and each overwrites the one before, so a
// missing security wins over a missing quantity, and that over a missing rate. Reordering them
// changes which message appears.
QString PruefeEingaben(const TOrderEingabe& e)
{
    QString m;
    const QString wertpapier = QStringLiteral("Bitte tragen Sie ein Wertpapier ein (Auswahl: ...).");
    const QString menge = QStringLiteral("Bitte geben Sie eine Stückzahl, bzw. einen Nennwert an.");
    if (e.Modus == OrderModus::Kupon) {
        if (e.DivProStueck == 0 && e.DivGesamt == 0)
            m = QStringLiteral("Sie müssen den Wert/Stück oder den Gesamtwert angeben.");
        if (e.DivStueck == 0)
            m = menge;
        if (e.Name.trimmed().isEmpty())
            m = wertpapier;
    } else if (e.Modus == OrderModus::Order) {
        switch (e.ListIndex) {
        case OrderListe::Ankauf:
        case OrderListe::Verkauf:
        case OrderListe::Endfaelligkeit:
            if (e.Kurs == 0)
                m = QStringLiteral("Bitte geben Sie einen Kaufkurs an.");
            if (e.Stueckzahl == 0)
                m = menge;
            // A trade needs the name and at least one of the two codes; the other cases are
            // content with the name.
            if (e.Name.trimmed().isEmpty() || (e.Wkn.trimmed().isEmpty() && e.Isin.trimmed().isEmpty()))
                m = wertpapier;
            break;
        case OrderListe::BRAbschlag:
            if (e.Kurs == 0)
                m = QStringLiteral("Sie müssen den Abschlag/Stk. angeben.");
            if (e.Stueckzahl == 0)
                m = menge;
            if (e.Name.trimmed().isEmpty())
                m = wertpapier;
            break;
        // Changes of the nominal value ask for the number of new pieces, as they have no rate.
        default:
            if (e.AnzahlNeue == 0)
                m = QStringLiteral("Sie müssen die Anzahl neuer Wertpapiere angeben.");
            if (e.Name.trimmed().isEmpty())
                m = wertpapier;
        }
    }
    return m;
}

// Without a securities total just fees and taxes can leave an amount. When they come to zero cents
// there is nothing to settle, and the order is stored without an account.
bool OhneVerrechnung(const TOrderEingabe& e) { return IstNennwertAenderung(e) && toCents(Gesamtsumme(e)) == 0; }

// The rate of a BRAbschlag order is a deduction per piece and not a market price, so it must not
// enter the quote history. Coupons have no rate of their own.
bool SpeichertTageskurs(const TOrderEingabe& e)
{
    if (e.Modus != OrderModus::Order || e.ListIndex == OrderListe::BRAbschlag || IstNennwertAenderung(e))
        return false;
    return e.Kurs > 0;
}

bool VerkaufUeberBestand(const TOrderEingabe& e, double bestand)
{
    if (e.Modus != OrderModus::Order || (e.ListIndex != OrderListe::Verkauf && e.ListIndex != OrderListe::Endfaelligkeit))
        return false;
    // Compared in the fifth decimal, as quantities are shown.
    return std::llround(e.Stueckzahl * 100000) > std::llround(bestand * 100000);
}

// Builds the booking on the settlement account with the depot account as its counterpart. Dates
// that are not set are left out of the request, and so is the counterpart when the depot is not
// found.
void BaueBuchungAnfrage(const TOrderEingabe& e, tKeyValueBearbeitung& kv)
{
    TDzoKontoIntern* k = Konten();
    kv.Clear();
    kv.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    kv.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
    if (e.Valuta > 0)
        kv.AddFloat(QStringLiteral("Valuta"), std::floor(e.Valuta));
    if (e.Schlusstag > 0)
        kv.AddFloat(QStringLiteral("Buchungsdatum"), std::floor(e.Schlusstag));
    kv.AddString(QStringLiteral("Inhaberkontoname"), k ? k->GetKontonameByID(e.KontoID) : QString());
    kv.AddInteger(QStringLiteral("Standort"), 3);
    kv.AddInteger(QStringLiteral("KontoId"), e.KontoID);
    // Seek moves the shared account object to the depot; the getters below read that row, so
    // nothing may move it in between.
    if (k && k->Seek(e.DepotID)) {
        kv.AddInteger(QStringLiteral("EmpfAdressID"), k->GetAdressID());
        kv.AddString(QStringLiteral("Empfaenger"), AdressName(k->GetAdressID()));
        kv.AddString(QStringLiteral("EmpfBLZ"), k->GetBLZ());
        kv.AddString(QStringLiteral("EmpfKontonummer"), k->GetKontonummer());
        kv.AddString(QStringLiteral("Empfaengerkonto"), k->GetKontoname());
    }
    kv.AddFloat(QStringLiteral("BetragEur"), Gesamtsumme(e));
    kv.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
    // The list texts fit the order mode alone, so a coupon takes its label from the order type.
    kv.AddString(QStringLiteral("Vorgang"), e.Modus == OrderModus::Kupon ? OrderTypAnzeige(GetOrderTyp(e.Modus, e.ListIndex, e.WpTyp))
                                                                         : OrderListenTexte().value(e.ListIndex));
    // The remark is split over two fields: 300 characters become 216 and 84. What lies beyond 432
    // is not in the booking, but the order keeps the full remark.
    kv.AddString(QStringLiteral("Verwendungszweck1bis8"), e.Bemerkung.left(216));
    kv.AddString(QStringLiteral("Verwendungszweck9bis16"), e.Bemerkung.mid(216, 216));
}

// Builds the request for the order itself. buchungId is 0 when no booking was made.
void BaueOrderAnfrage(const TOrderEingabe& e, int wpid, int buchungId, tKeyValueBearbeitung& kv)
{
    kv.Clear();
    kv.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    kv.AddInteger(QStringLiteral("DepotID"), e.DepotID);
    if (e.Modus == OrderModus::Kupon) {
        kv.AddInteger(QStringLiteral("OrderTyp"), GetOrderTyp(e.Modus, e.ListIndex, e.WpTyp));
        kv.AddFloat(QStringLiteral("Nennwert"), e.DivStueck);
        // The yield per piece serves as the rate. If just the total was entered it is worked out:
        // 50 for 20 pieces gives 2.5, and no pieces give 0.
        kv.AddFloat(QStringLiteral("Kurs"), e.DivProStueck > 0 ? e.DivProStueck : (e.DivStueck != 0 ? e.DivGesamt / e.DivStueck : 0));
    } else {
        kv.AddInteger(QStringLiteral("OrderTyp"), GetOrderTyp(e.Modus, e.ListIndex, e.WpTyp));
        switch (e.ListIndex) {
        case OrderListe::Ankauf:
            kv.AddFloat(QStringLiteral("Nennwert"), e.Stueckzahl);
            kv.AddFloat(QStringLiteral("Kurs"), e.Kurs);
            break;
        case OrderListe::Verkauf:
        case OrderListe::Endfaelligkeit:
        case OrderListe::BRAbschlag:
            // The sign carries the direction: selling 10 pieces is stored as -10, buying them as
            // 10.
            kv.AddFloat(QStringLiteral("Nennwert"), -e.Stueckzahl);
            kv.AddFloat(QStringLiteral("Kurs"), e.Kurs);
            break;
        default: kv.AddFloat(QStringLiteral("Nennwert"), e.AnzahlNeue);
        }
    }
    kv.AddInteger(QStringLiteral("WertpapierID"), wpid);
    kv.AddInteger(QStringLiteral("BuchungID"), buchungId);
    kv.AddFloat(QStringLiteral("OrderDatum"), std::floor(e.Schlusstag));
    // A coupon takes its one date for both fields.
    kv.AddFloat(QStringLiteral("Valuta"), std::floor(e.Modus == OrderModus::Kupon ? e.Schlusstag : e.Valuta));
    if (e.GebuehrenSichtbar) {
        kv.AddFloat(QStringLiteral("Courtage"), e.Courtage);
        kv.AddFloat(QStringLiteral("Gebuehren"), e.Gebuehren);
        kv.AddFloat(QStringLiteral("Spesen"), e.Spesen);
        kv.AddFloat(QStringLiteral("Fremdspesen"), e.Fremdspesen);
    }
    if (e.SteuernSichtbar) {
        kv.AddFloat(QStringLiteral("Kost"), e.KOSt);
        kv.AddFloat(QStringLiteral("Kest"), e.KESt);
        kv.AddFloat(QStringLiteral("QSt_Anrechenbar"), e.QStAnrechenbar);
        kv.AddFloat(QStringLiteral("QSt_Erstattbar"), e.QStErstattbar);
        kv.AddFloat(QStringLiteral("Zast"), e.ZASt);
        kv.AddFloat(QStringLiteral("Solz"), e.SolZ);
    }
    kv.AddFloat(QStringLiteral("Kursfaktor"), e.Kursfaktor);
    kv.AddString(QStringLiteral("Waehrung"), e.Waehrung);
    // Decided here again, so the request is right even when the caller has not cleared the
    // account.
    kv.AddInteger(QStringLiteral("KontoID"), OhneVerrechnung(e) ? 0 : e.KontoID);
    kv.AddString(QStringLiteral("Bemerkung"), e.Bemerkung);
    kv.AddFloat(QStringLiteral("WechselKurs"), e.Wechselkurs);
    kv.AddFloat(QStringLiteral("Stueckzinsen"), e.Stueckzinsen);
    kv.AddFloat(QStringLiteral("CashFlow"), Gesamtsumme(e));
}

// Stores the order and returns its ID in DOID, or the reason for a failure in Fehler. Booking, new
// security, quote and order share one transaction, so a failure at a later step takes back the
// earlier ones.
TOrderErgebnis SpeichereOrder(const TOrderEingabe& eingabe, bool mitVerrechnungsbuchung)
{
    TOrderErgebnis erg;
    if (eingabe.Modus == OrderModus::Sachwert) {
        erg.Fehler = QStringLiteral("Sachwert/Versicherung hier nicht zulässig!");
        return erg;
    }
    TDZODepotOrder* orders = DzoDepotOrder();
    TDzoWertpapiere* wp = DzoWertpapiere();
    TDzoKurse* kurse = DzoKurse();
    auto* buchungen = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    TDzoKontoIntern* konten = Konten();
    if (!GlobalDatabase || !orders || !wp || !kurse || !buchungen || !konten) {
        erg.Fehler = QStringLiteral("Es ist keine Datenbank geöffnet.");
        return erg;
    }
    // A copy, because the account may be cleared below and the caller's input is const.
    TOrderEingabe e = eingabe;
    if (OhneVerrechnung(e))
        e.KontoID = 0;
    const bool buchen = mitVerrechnungsbuchung && e.VerrechnungSichtbar && e.KontoID > 0;
    {
        TVXTransaction tx(GlobalDatabase);
        try {
            if (buchen) {
                tKeyValueBearbeitung anfrage, antwort;
                BaueBuchungAnfrage(e, anfrage);
                buchungen->ExecuteAktion(anfrage, antwort);
                // A negative RC reports a refusal without an exception; throwing turns it into the
                // same rollback as other errors.
                if (antwort.GetIntegerDef(QStringLiteral("RC"), 0) < 0)
                    throw TFehler(antwort.GetString(QStringLiteral("RCText")));
                erg.BuchungID = antwort.GetIntegerDef(QStringLiteral("BuchungID"), 0);
            }
            // An ID that no longer exists falls back to the search by codes and name, which
            // creates the security if need be.
            int wpid = e.WPID > 0 && wp->Exists(e.WPID) ? e.WPID : wp->FindOrCreate(e.Wkn, e.Isin, e.Name, e.Waehrung, true);
            if (wpid <= 0)
                throw TFehler(QStringLiteral("Das Wertpapier konnte nicht angelegt werden."));
            // Skipped when the latest quote is already from the trade day, so the order's price
            // does not add a second one. Both sides are floored because a time of day would make
            // equal days differ.
            if (SpeichertTageskurs(e) && std::floor(kurse->GetLetztesKursdatum(wpid)) != std::floor(e.Schlusstag))
                kurse->SaveKurs(wpid, e.Wkn, e.Isin, std::floor(e.Schlusstag), e.Kurs, e.Waehrung);
            tKeyValueBearbeitung anfrage, antwort;
            BaueOrderAnfrage(e, wpid, erg.BuchungID, anfrage);
            orders->KvbFunktion(anfrage, antwort);
            if (antwort.GetIntegerDef(QStringLiteral("RC"), 0) < 0)
                throw TFehler(antwort.GetString(QStringLiteral("RCText")));
            erg.DOID = antwort.GetIntegerDef(QStringLiteral("NewId"), 0);
            tx.Commit();
        } catch (const TFehler& f) {
            tx.Rollback();
            // Reset so that the ID of a booking that was rolled back does not reach the caller.
            erg = TOrderErgebnis{};
            erg.Fehler = f.text;
        } catch (const std::exception& ex) {
            tx.Rollback();
            erg = TOrderErgebnis{};
            erg.Fehler = QString::fromUtf8(ex.what());
        }
    }
    // The objects may hold rows of the rolled-back writes.
    buchungen->Refresh();
    orders->Refresh();
    wp->Refresh();
    // A failed save leaves here, after the refreshes but before balances are touched.
    if (erg.DOID <= 0)
        return erg;
    // The account balance changes through the booking alone, while the depot's holdings change
    // with the order.
    if (erg.BuchungID > 0)
        konten->RecalcKontostandJetzt(e.KontoID);
    UpdateDepotstand(e.DepotID);
    return erg;
}

} // namespace px::securities
