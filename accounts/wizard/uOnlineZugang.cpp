#include "accounts/wizard/uOnlineZugang.h"

#include "base/AccountTexts.h"
#include "base/MsgBox.h"
#include "base/PaymentTexts.h"
#include "data/log/UJQDebugBase.h"
#include "online/uZugangsarten.h"
#include "shell/global/uHinweis.h"

namespace px::accounts {

using namespace px::online;

namespace {

const QString kZugangsArt = QStringLiteral("ZugangsArt");
const QString kFinTSPinTan = QStringLiteral("FinTS (HBCI) PIN/TAN");

QString ParamKey(int i) { return QStringLiteral("ParamKey%1").arg(i); }
QString ParamVal(int i) { return QStringLiteral("ParamVal%1").arg(i); }

// The PIN/TAN routes in the order the wish for "PIN/TAN" takes them.
const QStringList& PinTanVorrang()
{
    static const QStringList keys{QStringLiteral("HBCI_PLUS"),           QStringLiteral("PIN-TAN_OpenVeltrum"), QStringLiteral("PIN-TAN_Internet"),
                                  QStringLiteral("PIN-TAN_OpenConsors"), QStringLiteral("PIN-TAN_Mirondo"),     QStringLiteral("PIN-TAN_Web")};
    return keys;
}

} // namespace

TOnlineZugang::TOnlineZugang(tKeyValueBearbeitung& kv, TUtilKontoDetails& details, TTypListen listen, int modus)
    : m_kv(kv), m_details(details), m_listen(std::move(listen)), m_modus(modus)
{
}

// ---- bank page ----

QString TOnlineZugang::NurZiffern(const QString& text)
{
    QString out;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

bool TOnlineZugang::BlzGueltig(const QString& blz) const
{
    const qsizetype n = NurZiffern(blz).size();
    const int typ = m_kv.GetIntegerDef(QStringLiteral("KontoTyp"), 0);
    return m_listen.NeedBlzAndKontoNr && m_listen.NeedBlzAndKontoNr(typ) ? n == 8 : n <= 8;
}

bool TOnlineZugang::ZugangsartWaehlbar(const QString& blz) const
{
    const int typ = m_kv.GetIntegerDef(QStringLiteral("KontoTyp"), 0);
    return BlzGueltig(blz) && m_listen.EnableOnline && m_listen.EnableOnline(typ) && NurZiffern(blz).size() > 5;
}

bool TOnlineZugang::BankseiteGueltig(const QString& blz, const QString& zugangsart) const
{
    return BlzGueltig(blz) && (m_modus != 1 || !IsOffline(zugangsart));
}

int TOnlineZugang::BlzHilfe() const
{
    const int typ = m_kv.GetIntegerDef(QStringLiteral("KontoTyp"), 0);
    if (typ == 303)
        return 801;
    return m_listen.NeedBlzAndKontoNr && m_listen.NeedBlzAndKontoNr(typ) ? 101 : 1;
}

int TOnlineZugang::BanknameHilfe() const { return m_kv.GetIntegerDef(QStringLiteral("KontoTyp"), 0) == 303 ? 801 : 2; }

// The page's help tells what the bank code field does: a type that needs it shows it as required.
int TOnlineZugang::BankseiteHilfe() const { return BlzHilfe(); }

bool TOnlineZugang::BlzGeaendert(const QString& blz)
{
    const QString digits = NurZiffern(blz);
    const bool anders = digits != m_kv.GetString(QStringLiteral("Blz"));
    if (anders) {
        ZugangsartenVomServer = false;
        m_details.HbciKonten.clear();
        m_details.ClearKontoAuswahl();
    }
    m_kv.SetString(QStringLiteral("Blz"), digits);
    return anders;
}

bool TOnlineZugang::IsFinTSKontaktUebernahme() const
{
    const QString art = m_kv.GetString(kZugangsArt);
    return FinTSKontakt && (art == kFinTSPinTan || art == QLatin1String("HBCI_PLUS"));
}

void TOnlineZugang::TakeServerZugangsart(const QString& anzeige)
{
    const QString key = ZugangsartSchluessel(anzeige, false);
    if (key.isEmpty())
        return;
    m_kv.SetString(kZugangsArt, key);
    m_details.UebernimmZugangsart(key);
}

bool TOnlineZugang::QueryZugangsart(bool& mehrereWege)
{
    mehrereWege = false;
    m_details.LadeZugangsarten(m_kv.GetString(QStringLiteral("Blz")), Fenster, m_kv.GetIntegerDef(QStringLiteral("KontoTyp"), 0));
    const QString& xml = m_details.XmlZugangsArt;
    const QString wunsch = m_kv.GetString(kZugangsArt);
    QString key;
    if (wunsch == kMediumChipDisk) {
        if (ZugangsartHasGVs(xml, QStringLiteral("HBCI")))
            key = QStringLiteral("HBCI");
    } else if (wunsch == kMediumPinTan) {
        if (ZugangsartHasGVs(xml, QStringLiteral("PIN-TAN_Mirondo")) && ZugangsartHasGVs(xml, QStringLiteral("PIN-TAN_Web"))) {
            mehrereWege = true;
        } else {
            for (const QString& k : PinTanVorrang())
                if (ZugangsartHasGVs(xml, k)) {
                    key = k;
                    break;
                }
        }
    } else if (ZugangsartHasGVs(xml, wunsch)) {
        // Display names and keys are both asked for; the request keeps the key.
        key = ZugangsartSchluessel(wunsch, true);
    }
    if (key.isEmpty())
        return false;
    m_kv.SetString(kZugangsArt, key);
    m_details.UebernimmZugangsart(key);
    return true;
}

TZugangsartSchritt TOnlineZugang::ZugangsartSchritt(const QString& auswahl, QStringList& liste, QString& meldung)
{
    liste.clear();
    meldung.clear();
    m_kv.SetString(kZugangsArt, auswahl);
    if (ZugangsartenVomServer) {
        TakeServerZugangsart(auswahl);
        return TZugangsartSchritt::Weiter;
    }
    if (IsOffline(auswahl)) {
        m_kv.SetString(kZugangsArt, QStringLiteral("Offline"));
        return m_modus == 1 ? TZugangsartSchritt::Abbruch : TZugangsartSchritt::Weiter;
    }
    bool mehrere = false;
    if (QueryZugangsart(mehrere))
        return TZugangsartSchritt::Weiter;

    if (mehrere) {
        m_kv.SetString(kZugangsArt, kServerabfrage);
        ZugangsartenVomServer = false;
        meldung = QStringLiteral("Dieses Konto ist über verschiedene PIN/TAN-Zugangswege erreichbar,\r\nderen PINs und TANs sich evtl. "
                                 "unterscheiden könnten.\r\n\r\nBitte wählen Sie nun die gewünschte Zugangsart aus!");
    } else if (auswahl == kServerabfrage) {
        ZugangsartenVomServer = true;
    } else if (auswahl == kMediumUnbekannt) {
        ZugangsartenVomServer = false;
        meldung = QStringLiteral("Bitte wählen Sie nun unter den vom Server gelieferten Zugangsarten aus!");
    } else {
        ZugangsartenVomServer = false;
        meldung = QStringLiteral("Die gewünschte Zugangsart ist für dieses Konto nicht möglich.\r\n\r\nBitte wählen Sie nun unter den vom "
                                 "Server gelieferten Zugangsarten aus!");
    }
    if (!meldung.isEmpty())
        MsgBox(meldung, mtInformation, mbOk);
    liste = m_details.ZugangsArtenAnzeige();
    return TZugangsartSchritt::Auswahl;
}

void TOnlineZugang::StoreBankseite(const QString& bankname)
{
    m_kv.SetString(QStringLiteral("Bankname"), bankname);
    m_kv.SetString(QStringLiteral("Gvs"), m_details.XmlGVs);
}

// ---- HBCI page ----

QStringList TOnlineZugang::LoadHbciKontenListe()
{
    if (m_details.HbciKonten.isEmpty()) {
        shell::ShowHinweis(true, QStringLiteral("HBCI-Kontaktdaten"), QStringLiteral("Die HBCI-Konten werden gelesen"), Fenster);
        tKeyValueBearbeitung kv;
        kv.AddString(QStringLiteral("Funktion"), QStringLiteral("HbciKontenForBlz"));
        kv.AddString(QStringLiteral("Blz"), m_kv.GetString(QStringLiteral("Blz")));
        try {
            if (m_details.LadeHbciKonten(kv, kv))
                m_details.HbciKonten = kv.GetText();
        } catch (const std::exception&) {
            // The list stays empty; the page then offers the contact assistant.
        }
        shell::ShowHinweis(false, QString(), QString());
    }
    tKeyValueBearbeitung liste;
    liste.SetText(m_details.HbciKonten);
    QStringList out;
    for (int n = 1; liste.KeyExistsIdx(QStringLiteral("KontoNr"), n); ++n)
        out << liste.GetStringIdx(QStringLiteral("KontoNr"), n);
    return out;
}

void TOnlineZugang::HbciKontoKlick(int index) { m_details.WaehleHbciKonto(index); }

QString TOnlineZugang::HbciDetailsHtml() const
{
    // The bank's texts may hold anything: escaped before they meet the markup.
    const auto z = [](const QString& label, const QString& wert) {
        return label + QStringLiteral(":<IND x=\"90\">") + wert.toHtmlEscaped() + QStringLiteral("<BR>");
    };
    const TUtilKontoDetails& d = m_details;
    return QStringLiteral("<FONT face=\"Tahoma\">") + z(QStringLiteral("Inhaber1"), d.Inhaber1) + z(QStringLiteral("Inhaber2"), d.Inhaber2) +
           z(QStringLiteral("Währung"), d.KontoWaehrung) + z(QStringLiteral("Produkt"), d.Produkt) +
           z(QStringLiteral("Benutzerkennung"), d.BenutzerKennung) + z(QStringLiteral("Kunden-ID"), d.KundenId) +
           z(QStringLiteral("Haupt-BLZ"), d.HauptBlz) + QStringLiteral("</FONT>");
}

int TOnlineZugang::HbciHilfe(int anzahl) const { return anzahl > 0 ? 2 : 1; }

QString TOnlineZugang::HbciWaehrungsHinweis() const
{
    if (m_details.HbciIndex < 0 || m_details.KontoWaehrung.isEmpty() || m_details.KontoWaehrung == QLatin1String("EUR"))
        return QString();
    return QStringLiteral("<BR><B>HINWEIS:</B> Es können nur Konten mit der <B>Währung \"EUR\"</B> angelegt werden!");
}

bool TOnlineZugang::HbciSeiteGueltig(int index) const
{
    return index >= 0 && m_details.HbciIndex == index && !m_details.KontoNr.isEmpty() &&
           (m_details.KontoWaehrung.isEmpty() || m_details.KontoWaehrung == QLatin1String("EUR"));
}

void TOnlineZugang::StoreHbciSeite(int index)
{
    m_kv.SetInteger(QStringLiteral("HbciLbId"), index);
    int medium = 0;
    if (TUtilKontoDetails::IsChipDisk(&m_kv))
        medium = m_details.Medium == QLatin1String("DISK") ? 1 : m_details.Medium == QLatin1String("CHIP") ? 2 : 0;
    m_kv.SetInteger(QStringLiteral("Medium"), medium);
}

// ---- online parameter page ----

TParamFelder TOnlineZugang::SetupOnlineParams(bool disable, const TParamFelder* vorher) const
{
    tKeyValueBearbeitung p;
    ReadZugangsartParams(m_details.XmlParams, p, false);
    const int anzahl = p.GetIntegerDef(QStringLiteral("ParamAnzahl"), 0);
    TParamFelder f;
    for (int i = 0; i < 4; ++i) {
        const int n = i + 1;
        TParamFeld& x = f[size_t(i)];
        if (n > anzahl)
            continue;
        const QString label = p.GetStringIdx(QStringLiteral("Label"), n);
        x.Caption = label.isEmpty() ? QStringLiteral("Parameter:") : label + QLatin1Char(':');
        x.LaengeMax = p.GetIntegerIdxDef(QStringLiteral("LaengeMax"), 30, n);
        x.Geheim = p.GetBooleanIdx(QStringLiteral("Crypt"), n);
        x.Hilfe = n + (p.GetStringIdx(QStringLiteral("Type"), n) == QLatin1String("nu") ? 10 : 0) +
                  (p.GetBooleanIdx(QStringLiteral("Pflichtfeld"), n) ? 100 : 0);
        x.Aktiv = !disable;
        if (vorher && (*vorher)[size_t(i)].Aktiv)
            x.Text = (*vorher)[size_t(i)].Text;
        const QString def = p.GetStringIdx(QStringLiteral("Default"), n);
        if (def.size() > x.LaengeMax)
            x.Hinweis = def;
        else if (x.Text.isEmpty())
            x.Text = def;
    }
    const TUtilKontoDetails& d = m_details;
    if (TUtilKontoDetails::IsChipDisk(&m_kv)) {
        f[1].Text = d.HauptBlz;
        f[2].Text = d.BenutzerKennung;
        f[3].Text = d.KundenId;
    }
    if (IsFinTSKontaktUebernahme()) {
        if (f[0].Aktiv && !d.BenutzerKennung.isEmpty())
            f[0].Text = d.BenutzerKennung;
        if (f[1].Aktiv && !d.KundenId.isEmpty())
            f[1].Text = d.KundenId;
    }
    return f;
}

int TOnlineZugang::OnlineParamsHilfe(const TParamFelder& felder) const
{
    bool eines = false;
    for (const TParamFeld& x : felder)
        eines = eines || x.Aktiv;
    if (!eines)
        return m_modus == 1 ? 501 : 500;
    return !felder[0].Aktiv || !felder[0].Hinweis.isEmpty() ? 0 : -1;
}

bool TOnlineZugang::ParamFeldGueltig(const TParamFeld& feld)
{
    if (!feld.Aktiv)
        return true;
    const int h = feld.Hilfe;
    const bool ziffern = (h >= 11 && h <= 19) || (h >= 111 && h <= 119);
    QString text = feld.Text;
    bool ok = true;
    ValidateEditDigits(text, ziffern, h > 99 ? 1 : 0, feld.LaengeMax, ok);
    return ok && text == feld.Text;
}

bool TOnlineZugang::OnlineParamsGueltig(const TParamFelder& felder)
{
    for (const TParamFeld& x : felder)
        if (!ParamFeldGueltig(x))
            return false;
    return true;
}

void TOnlineZugang::StoreOnlineParams(const TParamFelder& felder)
{
    for (int i = 0; i < 4; ++i) {
        m_kv.RemoveKey(ParamKey(i));
        m_kv.RemoveKey(ParamVal(i));
    }
    const bool chipDisk = TUtilKontoDetails::IsChipDisk(&m_kv);
    for (int i = 0; i < 4; ++i) {
        const TParamFeld& x = felder[size_t(i)];
        if (!x.Aktiv || (i > 0 && chipDisk))
            continue;
        m_kv.AddString(ParamKey(i), x.Caption.left(x.Caption.size() - 1));
        m_kv.AddString(ParamVal(i), x.Text);
    }
    if (chipDisk) {
        m_kv.AddString(ParamKey(1), QStringLiteral("Hauptbankleitzahl"));
        m_kv.AddString(ParamVal(1), m_details.HauptBlz);
        m_kv.AddString(ParamKey(2), QStringLiteral("Benutzerkennung"));
        m_kv.AddString(ParamVal(2), m_details.BenutzerKennung);
        m_kv.AddString(ParamKey(3), QStringLiteral("KundenID"));
        m_kv.AddString(ParamVal(3), m_details.KundenId);
    }
}

namespace {

// Which of the four parameters of the chosen kind are secret.
std::array<bool, 4> GeheimeParameter(const QString& xmlParams)
{
    tKeyValueBearbeitung p;
    ReadZugangsartParams(xmlParams, p, false);
    std::array<bool, 4> out{};
    for (int i = 0; i < 4; ++i)
        out[size_t(i)] = p.GetBooleanIdx(QStringLiteral("Crypt"), i + 1);
    return out;
}

// The request as one line for the debug log, with the secret values masked.
QString ProtokollZeile(const tKeyValueBearbeitung& kv, const std::array<bool, 4>& geheim)
{
    tKeyValueBearbeitung kopie;
    kopie.SetText(kv.GetText());
    for (int i = 0; i < 4; ++i)
        if (geheim[size_t(i)] && kopie.KeyExists(ParamVal(i)))
            kopie.SetString(ParamVal(i), QStringLiteral("***"));
    for (const QString& k : {QStringLiteral("PIN"), QStringLiteral("TAN"), QStringLiteral("ServicePassword")})
        if (kopie.KeyExists(k))
            kopie.SetString(k, QStringLiteral("***"));
    QString text = kopie.GetText();
    text.replace(QChar(3), QStringLiteral(" | "));
    return text;
}

} // namespace

bool TOnlineZugang::PruefeKontoOnline(TParamFelder* felder)
{
    const std::array<bool, 4> geheim = GeheimeParameter(m_details.XmlParams);
    DebugWrite(QStringLiteral("Kontoprüfung: ") + ProtokollZeile(m_kv, geheim));
    const bool ok = m_details.PruefeKontoOnline(m_kv);
    DebugWrite(QStringLiteral("Kontoprüfung: ") + (ok ? QStringLiteral("RC_OK") : QStringLiteral("fehlgeschlagen")));
    // A secret parameter serves this check only: it is kept neither in the request nor in the field.
    for (int i = 0; i < 4; ++i) {
        if (!geheim[size_t(i)])
            continue;
        if (m_kv.KeyExists(ParamVal(i)))
            m_kv.SetString(ParamVal(i), QString());
        if (felder)
            (*felder)[size_t(i)].Text.clear();
    }
    return ok;
}

void TOnlineZugang::FinishZugangsartBearbeiten(const TParamFelder& felder)
{
    StoreOnlineParams(felder);
    m_kv.SetInteger(QStringLiteral("Medium"), 0);
    if (m_kv.GetString(kZugangsArt) == QLatin1String("HBCI")) {
        m_kv.SetString(QStringLiteral("HbciKontoNr"), m_details.KontoNr);
        m_kv.SetString(QStringLiteral("HbciProdukt"), m_details.Produkt);
        m_kv.SetString(QStringLiteral("HbciInhaber1"), m_details.Inhaber1);
        m_kv.SetString(QStringLiteral("HbciInhaber2"), m_details.Inhaber2);
        m_kv.SetInteger(QStringLiteral("Medium"), m_details.Medium == QLatin1String("DISK") ? 1 : m_details.Medium == QLatin1String("CHIP") ? 2 : 0);
    }
    m_kv.SetInteger(QStringLiteral("RC"), 0);
}

// ---- access-change mode ----

TOnlineSeite TOnlineZugang::NextTargetModus1(TOnlineSeite seite) const
{
    switch (seite) {
    case TOnlineSeite::KontoBearbeiten:
    case TOnlineSeite::Bankdaten:
        return TUtilKontoDetails::IsChipDisk(&m_kv) || IsFinTSKontaktUebernahme() ? TOnlineSeite::HbciKonten : TOnlineSeite::OnlineParams;
    case TOnlineSeite::HbciKonten:
        return TOnlineSeite::OnlineParams;
    default:
        return TOnlineSeite::Keine;
    }
}

TOnlineSeite TOnlineZugang::BackTargetModus1(TOnlineSeite seite, bool blzFeldLeer) const
{
    const TOnlineSeite vorHbci = blzFeldLeer ? TOnlineSeite::KontoBearbeiten : TOnlineSeite::Bankdaten;
    switch (seite) {
    case TOnlineSeite::HbciKonten:
        return vorHbci;
    case TOnlineSeite::OnlineParams:
        return m_kv.GetString(kZugangsArt) == QLatin1String("HBCI") ? TOnlineSeite::HbciKonten : vorHbci;
    default:
        return TOnlineSeite::Keine;
    }
}

QString TOnlineZugang::KontoBearbeitenText()
{
    return QStringLiteral("Wenn Sie in der <B>Kontoverwaltung</B> einen neuen Online-Zugang ausgewählt haben oder die Bankparameter "
                          "aktualisieren möchten, so kann dies nur online geschehen.<BR><BR>Eventuell benötigen Sie Ihre Bankunterlagen oder "
                          "die Konto-PIN.<BR>Es wird der aktuellste Stand der möglichen Geschäftsvorfälle übermittelt.");
}

QString TOnlineZugang::KontoBearbeitenHilfe()
{
    return QStringLiteral("Bitte klicken Sie <B>Weiter</B>, um die Zugangsart zu ändern.<BR>Bei <B>Abbrechen</B> bleibt das Konto in der "
                          "Zugangsart <I>Offline</I>.");
}

void TOnlineZugang::BeginKontoBearbeiten()
{
    if (m_kv.KeyExists(QStringLiteral("NewZugangsArt"))) {
        m_kv.SetString(kZugangsArt, m_kv.GetString(QStringLiteral("NewZugangsArt")));
        m_kv.RemoveKey(QStringLiteral("Medium"));
    }
    m_details.XmlGVs.clear();
    m_details.XmlParams.clear();
    m_details.ParamAnzahl = 0;
}

} // namespace px::accounts
