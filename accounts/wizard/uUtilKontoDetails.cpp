/*
 * Gets account set-up data from the banking component and turns its XML answers into indexed
 * key=value records, plain fields and combo lists. Server data comes through AccountSetup1 and
 * AccountSetup2 of the driver; HBCI and money card data come from an XML request built here and
 * sent through Offline. Fetching and using are separate steps: LadeZugangsarten fills
 * XmlZugangsArt, which ZugangsArtenAnzeige and UebernimmZugangsart read later, and WaehleHbciKonto
 * picks from HbciKonten, which LadeHbciKonten does not fill itself, since it only hands its record
 * to the caller. The two answer parsers are static and show no messages.
 */
#include "accounts/wizard/uUtilKontoDetails.h"

#include "base/AccountTexts.h"
#include "base/MsgBox.h"
#include "entities/financing/uKreditKonten.h"
#include "online/uBCXml.h"
#include "online/uTrandor.h"
#include "online/uZugangsarten.h"
#include "shell/global/uHinweis.h"

#include <QComboBox>
#include <exception>

namespace px::accounts {

using namespace px::online;

namespace {

// Text for the result Unlesbar, which stands for an answer that does not load as well as for one
// without RC_OK or without a Geldkarte element.
const QString kGeldkarteFehler = QStringLiteral(
    "Beim Lesen der Geldkarte ist ein Fehler aufgetreten!\r\n\r\nBitte legen Sie eine Karte ein oder überprüfen Sie die Einrichtung "
    "des Chipkartenlesers.");

// The driver's offline call; empty when there is no driver (said once here).
QString Offline(const QString& request)
{
    TTrandor* t = Trandor();
    if (!t) {
        MsgBox(kStartFehler, mtError, mbOk);
        return QString();
    }
    // Exceptions of the driver pass through to the caller. ReadGeldkarte catches them because it
    // has a notice window to take down.
    return t->OfflineTransaction(request);
}

// A request of the chain OfflineService/HBCI/<last> (the element below the last is returned).
QString HbciAnfrage(const QString& letztes, const QString& blz = QString(), bool mitBlz = false)
{
    QDomDocument doc;
    QDomElement root;
    CreateBCRequest(doc, root);
    // Each call returns the element it created, and that element is the parent of the next one, so
    // e walks down the chain from the root.
    QDomElement e = XmlNewElementValue(doc, root, QStringLiteral("OfflineService"));
    e = XmlNewElementValue(doc, e, QStringLiteral("HBCI"));
    e = XmlNewElementValue(doc, e, letztes);
    // The flag decides, not whether blz is empty: an AccountsList request carries its BLZ element
    // even when the bank code is an empty text.
    if (mitBlz)
        XmlNewElementValue(doc, e, QStringLiteral("BLZ"), blz);
    return RequestText(root);
}

} // namespace

TUtilKontoDetails::TUtilKontoDetails()
{
    // The three lists start as a Fill call leaves them without data, so looking up combo position
    // 0 gives "-1" even before the first filling.
    FPlanIndizes << QStringLiteral("-1");
    KreditDBIndizes << QStringLiteral("-1");
    KreditTypen << QStringLiteral("-1");
}

void TUtilKontoDetails::ClearKontoAuswahl()
{
    // Only the picked account goes. HbciKonten stays, so another entry of the same list can be
    // picked without asking the component again.
    HbciIndex = -1;
    HauptBlz.clear();
    KontoNr.clear();
    KontoWaehrung.clear();
    Inhaber1.clear();
    Inhaber2.clear();
    Produkt.clear();
    BenutzerKennung.clear();
    KundenId.clear();
    UnterKMM.clear();
    Medium.clear();
}

void TUtilKontoDetails::ClearAll()
{
    // Drops everything tied to the bank code. The lists of financing plans and credit kinds do not
    // depend on it and keep their content.
    ClearKontoAuswahl();
    HbciKonten.clear();
    XmlZugangsArt.clear();
    XmlGVs.clear();
    XmlParams.clear();
    ParamAnzahl = 0;
}

void TUtilKontoDetails::LadeZugangsarten(const QString& blz, QWidget* fenster, int kontoTyp)
{
    // No driver, an exception and an empty answer all end in ClearAll, so access kinds of an
    // earlier bank code cannot be offered for the new one. Success replaces only XmlZugangsArt;
    // XmlGVs, XmlParams and ParamAnzahl change with the next UebernimmZugangsart.
    TTrandor* t = Trandor();
    if (!t) {
        MsgBox(kStartFehler, mtInformation, mbOk);
        ClearAll();
        return;
    }
    tKeyValueBearbeitung antwort;
    shell::ShowHinweis(true, QStringLiteral("Online-Verbindung"), QStringLiteral("Abruf der Zugangsarten vom Server"), fenster);
    try {
        t->AccountSetup1(blz, kontoTyp, antwort);
    } catch (const std::exception& e) {
        // The notice has to go on this path too, and before the message, or it would stay up over
        // the window.
        shell::ShowHinweis(false, QString(), QString());
        MsgBox(QString::fromUtf8(e.what()), mtInformation, mbOk);
        ClearAll();
        return;
    }
    shell::ShowHinweis(false, QString(), QString());
    XmlZugangsArt = antwort.GetString(QStringLiteral("XmlZugangsArt"));
    if (XmlZugangsArt.isEmpty())
        ClearAll();
}

QStringList TUtilKontoDetails::ZugangsArtenAnzeige() const
{
    // "Offline" takes position 0 and the record counts from 1, so combo position n is access kind
    // n: two kinds give three items, and position 2 is the second kind. The loop ends at the first
    // missing number.
    QStringList out{QStringLiteral("Offline")};
    tKeyValueBearbeitung kv;
    ReadZugangsArtenXml(XmlZugangsArt, kv);
    for (int n = 1; kv.KeyExistsIdx(QStringLiteral("ZugangsArt"), n); ++n)
        out << ZugangsartAnzeige(kv.GetStringIdx(QStringLiteral("ZugangsArt"), n));
    return out;
}

void TUtilKontoDetails::FillZugangsArten(QComboBox* combo, bool /*vomServer*/) const
{
    if (!combo)
        return;
    combo->clear();
    combo->setEditText(QString());
    combo->addItems(ZugangsArtenAnzeige());
    combo->setCurrentIndex(0);
}

void TUtilKontoDetails::UebernimmZugangsart(const QString& key)
{
    // Both conditions are needed: an online kind has no details to copy until the server's answer
    // is there, and any other text has none at all.
    if (IsZugangsartOnline(key) && !XmlZugangsArt.isEmpty()) {
        XmlGVs = GetZugangsartGVsXml(XmlZugangsArt, key);
        // ParamAnzahl is handed in to be set by the same call that returns XmlParams, so count and
        // list belong together; the other branch resets both.
        XmlParams = GetZugangsartParamsXml(XmlZugangsArt, key, ParamAnzahl);
    } else {
        XmlGVs.clear();
        XmlParams.clear();
        ParamAnzahl = 0;
    }
}

bool TUtilKontoDetails::LadeHbciKonten(const tKeyValueBearbeitung& anfrage, tKeyValueBearbeitung& antwort)
{
    // The bank code is read and the answer is complete before the parser clears `antwort`. This
    // order is what lets both parameters be the same record.
    const QString answer = Offline(HbciAnfrage(QStringLiteral("AccountsList"), anfrage.GetString(QStringLiteral("Blz")), true));
    return LeseHbciKontenAntwort(answer, antwort);
}

bool TUtilKontoDetails::LeseHbciKontenAntwort(const QString& answer, tKeyValueBearbeitung& antwort)
{
    // Cleared before anything can fail, so a false result leaves an empty record and not the
    // accounts of an earlier bank.
    antwort.Clear();
    TBCAntwort doc;
    if (!doc.Laden(answer))
        return false;
    // A missing AccountsList is a failure, but a list without children is not: it returns true
    // with no entry in the record.
    const TBCNode list = doc.Wurzel().Select(QStringLiteral("BC_RESPONSE/OfflineService/HBCI/AccountsList"));
    if (list.IsNull())
        return false;
    int i = 0;
    for (const TBCNode& k : list.Children()) {
        // Entries count from 1, the numbering that WaehleHbciKonto expects when it adds 1 to its
        // index.
        const int n = ++i;
        antwort.AddStringIdx(QStringLiteral("HauptBlz"), XmlGetNodeText(k, QStringLiteral("HauptBLZ")), n);
        antwort.AddStringIdx(QStringLiteral("KontoNr"), XmlGetNodeText(k, QStringLiteral("Kontonummer")), n);
        antwort.AddStringIdx(QStringLiteral("Inhaber1"), XmlGetNodeText(k, QStringLiteral("Inhaber")), n);
        antwort.AddStringIdx(QStringLiteral("Inhaber2"), XmlGetNodeText(k, QStringLiteral("Inhaber2")), n);
        antwort.AddStringIdx(QStringLiteral("KontoWaehrung"), XmlGetNodeText(k, QStringLiteral("Waehrung")), n);
        antwort.AddStringIdx(QStringLiteral("Produkt"), XmlGetNodeText(k, QStringLiteral("Produktbezeichnung")), n);
        antwort.AddStringIdx(QStringLiteral("BenutzerKennung"), XmlGetNodeText(k, QStringLiteral("Benutzerkennung")), n);
        antwort.AddStringIdx(QStringLiteral("KundenId"), XmlGetNodeText(k, QStringLiteral("KundenID")), n);
        // Nothing in the answer is read for this key; it is written empty so that each entry has
        // all the keys WaehleHbciKonto copies.
        antwort.AddStringIdx(QStringLiteral("UnterKMM"), QString(), n);
        // Only the exact text cpMediumDisk gives DISK; any other value counts as a chip card.
        antwort.AddStringIdx(QStringLiteral("Medium"),
                             XmlGetNodeText(k, QStringLiteral("Medium")) == QLatin1String("cpMediumDisk") ? QStringLiteral("DISK")
                                                                                                         : QStringLiteral("CHIP"),
                             n);
        // The account's own bank code, beside HauptBlz. WaehleHbciKonto does not copy it, so who
        // needs it has to read it from the record.
        antwort.AddStringIdx(QStringLiteral("Blz"), XmlGetNodeText(k, QStringLiteral("BLZ")), n);
    }
    return true;
}

bool TUtilKontoDetails::WaehleHbciKonto(int index)
{
    tKeyValueBearbeitung kv;
    kv.SetText(HbciKonten);
    // The caller counts from 0, the record from 1: index 2 reads KontoNr number 3. KontoNr serves
    // as the mark of an entry because the parser writes it for each account.
    const int n = index + 1;
    if (index < 0 || !kv.KeyExistsIdx(QStringLiteral("KontoNr"), n)) {
        ClearKontoAuswahl();
        // ClearKontoAuswahl has just set -1. The refused index is put back, so HbciIndex follows
        // the caller's choice while the account fields are empty; the return value tells whether
        // an account was found.
        HbciIndex = index;
        return false;
    }
    HbciIndex = index;
    HauptBlz = kv.GetStringIdx(QStringLiteral("HauptBlz"), n);
    KontoNr = kv.GetStringIdx(QStringLiteral("KontoNr"), n);
    Inhaber1 = kv.GetStringIdx(QStringLiteral("Inhaber1"), n);
    Inhaber2 = kv.GetStringIdx(QStringLiteral("Inhaber2"), n);
    KontoWaehrung = kv.GetStringIdx(QStringLiteral("KontoWaehrung"), n);
    Produkt = kv.GetStringIdx(QStringLiteral("Produkt"), n);
    BenutzerKennung = kv.GetStringIdx(QStringLiteral("BenutzerKennung"), n);
    KundenId = kv.GetStringIdx(QStringLiteral("KundenId"), n);
    UnterKMM = kv.GetStringIdx(QStringLiteral("UnterKMM"), n);
    Medium = kv.GetStringIdx(QStringLiteral("Medium"), n);
    return true;
}

void TUtilKontoDetails::StartHbciKontakt(bool neu)
{
    // The component's answer is not looked at. Accounts added or changed there appear only after
    // the list is fetched again with LadeHbciKonten.
    Offline(HbciAnfrage(neu ? QStringLiteral("NewContact") : QStringLiteral("Admin")));
}

void TUtilKontoDetails::StartKartenleserEinrichtung()
{
    Offline(HbciAnfrage(QStringLiteral("ChipCardWizard")));
}

bool TUtilKontoDetails::PruefeKontoOnline(tKeyValueBearbeitung& kv)
{
    TTrandor* t = Trandor();
    if (!t) {
        MsgBox(kStartFehler, mtError, mbOk);
        return false;
    }
    // The answer record is dropped here; the caller learns only the result of the check.
    tKeyValueBearbeitung antwort;
    return t->AccountSetup2(kv, antwort);
}

bool TUtilKontoDetails::IsChipDisk(const tKeyValueBearbeitung* kv)
{
    return kv && IsZugangsartChipDisk(kv->GetString(QStringLiteral("ZugangsArt")));
}

bool TUtilKontoDetails::ReadGeldkarte(const QString& kartenNr, const QString& blz, TGeldkarteDaten& daten, QWidget* fenster)
{
    QString answer;
    // Building the request and the call are both covered: an exception leaves an empty answer,
    // which LeseGeldkarteAntwort then judges like any other.
    try {
        QDomDocument doc;
        QDomElement root;
        CreateBCRequest(doc, root);
        // The inner call creates OfflineService and returns it as the parent of the Geldkarte
        // element.
        XmlNewElementValue(doc, XmlNewElementValue(doc, root, QStringLiteral("OfflineService")), QStringLiteral("Geldkarte"));
        shell::ShowHinweis(true, QStringLiteral("Geldkarte"), QStringLiteral("Die Karte wird gelesen"), fenster);
        answer = Offline(RequestText(root));
        shell::ShowHinweis(false, QString(), QString());
    } catch (const std::exception&) {
        shell::ShowHinweis(false, QString(), QString());
        answer.clear();
    }
    switch (LeseGeldkarteAntwort(answer, kartenNr, blz, daten)) {
    case TGeldkarteErgebnis::Ok:
        return true;
    case TGeldkarteErgebnis::Unlesbar:
        MsgBox(kGeldkarteFehler, mtInformation, mbOk);
        return false;
    case TGeldkarteErgebnis::FalscheKarte:
        MsgBox(QStringLiteral("Die Kartennummer der eingelegten Geldkarte entspricht nicht der Kartennummer dieses Kontos.\r\n\r\n"
                              "Bitte legen Sie die richtige Chipkarte ein!"),
               mtInformation, mbOk);
        return false;
    case TGeldkarteErgebnis::FalscheBlz:
        MsgBox(QStringLiteral("Die BLZ der eingelegten Geldkarte entspricht nicht der BLZ dieses Kontos.\r\n\r\n"
                              "Bitte legen Sie die richtige Chipkarte ein!"),
               mtInformation, mbOk);
        return false;
    }
    // All four results return inside the switch; this covers a value outside the enumeration.
    return false;
}

TGeldkarteErgebnis TUtilKontoDetails::LeseGeldkarteAntwort(const QString& answer, const QString& kartenNr, const QString& blz,
                                                           TGeldkarteDaten& daten)
{
    TBCAntwort doc;
    // The chain stops at the first test that fails. The result code is trimmed, so white space
    // around RC_OK does not matter, and RC_OK alone is not enough without the card's element.
    const bool ok = doc.Laden(answer) && XmlNodeExists(doc.Wurzel(), QStringLiteral("BC_RESPONSE/Header/Ergebnis")) &&
                    XmlGetNodeText(doc.Wurzel(), QStringLiteral("BC_RESPONSE/Header/Ergebnis")).trimmed() == QLatin1String("RC_OK") &&
                    XmlNodeExists(doc.Wurzel(), QStringLiteral("BC_RESPONSE/OfflineService/Geldkarte"));
    if (!ok)
        return TGeldkarteErgebnis::Unlesbar;
    const TBCNode gk = doc.Wurzel().Select(QStringLiteral("BC_RESPONSE/OfflineService/Geldkarte"));
    // Number and bank code are compared as exact texts, so a blank or a leading zero makes a
    // difference. The number comes first: a card that differs in both is reported as FalscheKarte.
    if (!kartenNr.isEmpty() && XmlGetNodeText(gk, QStringLiteral("Kartennummer")) != kartenNr)
        return TGeldkarteErgebnis::FalscheKarte;
    if (!blz.isEmpty() && XmlGetNodeText(gk, QStringLiteral("Bankleitzahl")) != blz)
        return TGeldkarteErgebnis::FalscheBlz;
    // Collected in a local record and assigned in one step at the end, so the caller never sees a
    // half-filled one.
    TGeldkarteDaten d;
    d.Bankleitzahl = XmlGetNodeText(gk, QStringLiteral("Bankleitzahl"));
    // Read before the amounts because BetragInEUR needs it. The field keeps the card's own
    // currency although the three amounts are converted; a card without one counts as EUR.
    d.Waehrung = XmlGetNodeText(gk, QStringLiteral("Waehrung"), QStringLiteral("EUR"));
    d.BetragMax = BetragInEUR(d.Waehrung, XmlGetNodeFloat(gk, QStringLiteral("Kartenlimit"), 0));
    d.BetragAktuell = BetragInEUR(d.Waehrung, XmlGetNodeFloat(gk, QStringLiteral("Endsaldo"), 0));
    d.AuftragsLimit = BetragInEUR(d.Waehrung, XmlGetNodeFloat(gk, QStringLiteral("Transactionslimit"), 0));
    d.Kartennummer = XmlGetNodeText(gk, QStringLiteral("Kartennummer"));
    d.Kartenkonto = XmlGetNodeText(gk, QStringLiteral("Kartenkonto"));
    d.GueltigBis = IsoDateToStr(XmlGetNodeText(gk, QStringLiteral("GueltigBis")));
    const QString typ = XmlGetNodeText(gk, QStringLiteral("Kartentyp"));
    d.Kartentyp = typ == QLatin1String("gkAnonym")         ? QStringLiteral("kontounabhängig")
                  : typ == QLatin1String("gkKontobezogen") ? QStringLiteral("kontobezogen")
                                                           : QStringLiteral("unbekannt");
    daten = d;
    return TGeldkarteErgebnis::Ok;
}

void TUtilKontoDetails::FillVerrechnungsTyp(QComboBox* combo, int index)
{
    if (!combo)
        return;
    combo->clear();
    combo->addItems({QStringLiteral("nicht als Verrechnungskonto für Depot"), QStringLiteral("auch als Verrechnungskonto für Depot"),
                     QStringLiteral("nur als Verrechnungskonto für Depot")});
    // An index outside 0 to 2 selects nothing, so 3 leaves the combo without a current item.
    combo->setCurrentIndex(index >= 0 && index < 3 ? index : -1);
}

void TUtilKontoDetails::FillFPlaene(QComboBox* combo)
{
    // The index list is filled with or without a combo. Plans with FPlanIndex 7 and 9 give "-1",
    // "7", "9", so the item at position 2 stands for plan 9.
    FPlanIndizes = QStringList{QStringLiteral("-1")};
    if (combo) {
        combo->clear();
        combo->addItem(QString());
    }
    TVXDataSet* ds = entities::GetFPlanDataSet();
    if (!ds)
        return;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        if (combo)
            combo->addItem(ds->FieldByName(QStringLiteral("Bezeichnung")).AsString());
        FPlanIndizes << QString::number(ds->FieldByName(QStringLiteral("FPlanIndex")).AsInteger());
    }
}

void TUtilKontoDetails::FillKreditarten(int fplanIndex, QComboBox* combo, bool nurBauspar)
{
    // Both lists are reset before anything can fail, so their first entry exists even when no
    // dataset opens.
    KreditDBIndizes = QStringList{QStringLiteral("-1")};
    KreditTypen = QStringList{QStringLiteral("-1")};
    if (combo) {
        combo->clear();
        combo->addItem(QString());
    }
    try {
        TVXDataSet* ds = entities::OpenFPlanKredite(fplanIndex);
        if (!ds)
            return;
        for (ds->First(); !ds->Eof(); ds->Next()) {
            const int typ = ds->FieldByName(QStringLiteral("iTyp")).AsInteger();
            // Skips a row when its kind and the flag disagree: type 5 stays only with nurBauspar,
            // type 3 only without it. A skipped row enters neither the combo nor the two lists,
            // which keeps their positions parallel.
            if ((typ == 5) != nurBauspar)
                continue;
            if (combo)
                combo->addItem(ds->FieldByName(QStringLiteral("Name")).AsString());
            KreditDBIndizes << QString::number(ds->FieldByName(QStringLiteral("DBIndex")).AsInteger());
            KreditTypen << QString::number(typ);
        }
    } catch (const std::exception&) {
        MsgBox(QStringLiteral("Fehler beim Auslesen der Kreditarten!"), mtError, mbOk);
    }
}

} // namespace px::accounts
