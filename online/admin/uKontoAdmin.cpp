#include "online/admin/uKontoAdmin.h"

#include "online/admin/frmKontoAdmin.h"
#include "online/answers/uAntwortHandler.h"
#include "online/uBTBuilder.h"
#include "online/uTrandor.h"

#include "base/MsgBox.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/online/uDzoOnlineHistory.h"
#include "entities/uDzoSql.h"
#include "shell/dbfile/uDatentresor.h"
#include "shell/global/uShellGlobals.h"

#include <memory>

#include <QRegularExpression>

namespace px::online {

namespace {

const char* const kNamen[] = {"PIN-Änderung", "PIN-Sperrung", "TAN-Liste Anforderung", "TAN-Liste Freischaltung", "TAN-Liste Sperrung",
                              "TAN-Liste Anzeigen", "Bankdienste"};
const char* const kWarnungen[] = {
    "Achtung: Mit dieser Transaktion ändern Sie Ihre Persönliche Identifikations-Nummer (PIN).\r\nIhre vorherige PIN wird dadurch ungültig.\r\n"
    "Möchten Sie fortfahren?",
    "Achtung: Mit dieser Transaktion sperren Sie Ihre Persönliche Identifikations-Nummer (PIN).\r\nIhr Konto ist damit erst nach bankseitiger "
    "Freischaltung wieder nutzbar.\r\nMöchten Sie fortfahren?",
    "Achtung: Mit dieser Transaktion fordern Sie eine neue TAN-Liste von Ihrer Bank an.\r\nDie TAN-Liste wird in der Regel per Post verschickt.\r\n"
    "Nach Erhalt Ihrer neuen TAN-Liste können Sie über den Menüpunkt \"TAN-Liste freischalten\" diese aktivieren.\r\nMöchten Sie fortfahren?",
    "Achtung: Mit dieser Transaktion aktivieren Sie eine bereits angeforderte neue TAN-Liste.\r\nIhre vorherigen TAN-Nummern werden dadurch als "
    "verbraucht markiert.\r\nMöchten Sie fortfahren?",
    "Achtung: Mit dieser Transaktion sperren Sie Ihre aktuelle Liste der Transaktions-Nummern (TAN).\r\nOnline-Transaktionen, die eine TAN "
    "benötigen (z.B. Überweisungen) sind anschließend mit diesen TAN nicht mehr möglich.\r\nMöchten Sie fortfahren?",
    nullptr, nullptr};

bool Ja(const QString& frage) { return MsgBox(frage, mtConfirmation, mbYesNo) == mrYes; }

struct TAdminAntwort {
    TBCAntwort doc;
    tKeyValueBearbeitung kv;
    TBCNode bt;
};

// Sends the one job and reads the first transaction's result into RC, RCText and the used TAN.
void Senden(int kontoId, int art, TAdminAntwort& a)
{
    TDzoKontoIntern* k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    TAuftragKonto konto;
    QString name, zugang;
    k->GetKontoBeschreibung(kontoId, name, konto.BLZ, konto.Kontonummer, zugang);
    konto.OnlineZugang = k->GetOnlineZugangByID(kontoId);
    konto.KontoTyp = k->GetKontoTypByID(kontoId);
    shell::TresorOpen(false);
    QDomDocument doc;
    QDomElement root;
    CreateBCRequest(doc, root);
    AddBTPinTanAdmin(doc, root, konto, art);
    const QString text = Trandor() ? Trandor()->BusinessTransaction(RequestText(root)) : QString();
    if (text.isEmpty() || !a.doc.Laden(text) || !ReadBCResponseHeader(a.doc, a.kv))
        return;
    a.kv.Clear();
    a.bt = a.doc.Wurzel().Select(QStringLiteral("BC_RESPONSE")).FirstChild(QStringLiteral("BusinessTransaction"));
    if (a.bt.IsNull())
        return;
    a.kv.AddString(QStringLiteral("RC"), a.bt.Attribute(QStringLiteral("Ergebnis")));
    a.kv.AddString(QStringLiteral("RCText"), a.bt.Attribute(QStringLiteral("Meldung")));
    const QString tan = XmlGetNodeText(a.bt, QStringLiteral("SecurityID"));
    if (!tan.isEmpty()) {
        a.kv.AddString(QStringLiteral("UsedTan"), tan);
        a.kv.AddString(QStringLiteral("TanText"), QStringLiteral("\r\nverbrauchte TAN: ") + tan);
    }
}

// The common end of a job: cancelled, refused or done; false only when refused.
bool Auswerten(int kontoId, const TAdminAntwort& a, const QString& aktion, const QString& abbruch, const QString& fehler, const QString& erfolg)
{
    const QString konto = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern)->GetKontonameByID(kontoId);
    const QString rc = a.kv.GetString(QStringLiteral("RC"));
    if (rc == QLatin1String("RC_USER_CANCELLED")) {
        MsgBox(abbruch, mtInformation, mbOk);
        return true;
    }
    if (rc != QLatin1String("RC_OK")) {
        AddOnlineHistory(konto, aktion, FormatBankMeldung(a.kv.GetString(QStringLiteral("RCText"))), QStringLiteral("Fehler"));
        MsgBox(fehler, mtInformation, mbOk);
        return false;
    }
    if (!erfolg.isEmpty()) {
        const QString tan = a.kv.GetString(QStringLiteral("TanText"));
        AddOnlineHistory(konto, aktion + tan, QStringLiteral("erfolgreich"), QStringLiteral("Ok"));
        MsgBox(erfolg, mtInformation, mbOk);
    }
    return true;
}

} // namespace

QString PinTanName(int art) { return art >= 0 && art <= 6 ? QString::fromUtf8(kNamen[art]) : QString(); }

bool ExecPinTanTransaktion(int kontoId, int art)
{
    TDzoKontoIntern* k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    if (!k || art < 0 || art > 6 || k->GetKontonameByID(kontoId).isNull())
        return true;
    const QString name = PinTanName(art);
    if (!k->SupportsPinTanGV(kontoId, art) &&
        !Ja(QStringLiteral("Für dieses Konto und diese Zugangsart wird die ") + name +
            QStringLiteral(" nach unseren Informationen nicht unterstützt!\r\nMöchten Sie es trotzdem versuchen?")))
        return true;
    if (kWarnungen[art] && !Ja(QString::fromUtf8(kWarnungen[art])))
        return true;
    TAdminAntwort a;
    Senden(kontoId, art, a);
    QString erfolg;
    if (art <= 4) {
        erfolg = QStringLiteral("Die ") + name + QStringLiteral(" wurde erfolgreich durchgeführt.");
        if (a.kv.KeyExists(QStringLiteral("UsedTan")))
            erfolg += QStringLiteral("\r\n\r\nIm Onlinecenter/-protokoll wurde die verbrauchte TAN notiert.");
    }
    const bool ok = Auswerten(kontoId, a, name, QStringLiteral("Die Transaktion \"") + name + QStringLiteral("\" wurde abgebrochen!"),
                              QStringLiteral("Die ") + name + QStringLiteral(" war nicht erfolgreich."), erfolg);
    if (ok && a.kv.GetString(QStringLiteral("RC")) == QLatin1String("RC_OK")) {
        if (art == 5)
            ShowTANListe(kontoId, a.bt);
        else if (art == 6)
            ShowAccountInfo(kontoId, a.bt);
    }
    return ok;
}

bool ExecPinAendern(int kontoId)
{
    TDzoKontoIntern* k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    if (!k || k->GetKontonameByID(kontoId).isNull())
        return true;
    if (!k->SupportsPIN(kontoId) &&
        !Ja(QStringLiteral("Für dieses Konto und diese Zugangsart wird die Änderung der Online-PIN nach unseren Informationen nicht unterstützt!\r\n"
                           "Möchten Sie es trotzdem versuchen?")))
        return true;
    if (!Ja(QStringLiteral("Achtung: Mit dieser Transaktion ändern Sie Ihre Persönliche Identifikations-Nummer (PIN).\r\nIhre vorherige PIN wird "
                           "dadurch ungültig. Möchten Sie fortfahren?")))
        return true;
    TAdminAntwort a;
    Senden(kontoId, 0, a);
    return Auswerten(kontoId, a, QStringLiteral("PIN ändern"), QStringLiteral("Die Transaktion \"PIN online ändern\" wurde abgebrochen!"),
                     QStringLiteral("Die PIN-Änderung war nicht erfolgreich."),
                     QStringLiteral("Die PIN wurde erfolgreich geändert.\r\n\r\nIm Onlinecenter/-protokoll wurde die verbrauchte TAN notiert."));
}

QList<TGeschaeftsvorfall> LiesAccountInfo(const TBCNode& bt)
{
    QList<TGeschaeftsvorfall> out;
    const TBCNode info = bt.Select(QStringLiteral("ACCOUNT_INFO"));
    if (info.IsNull())
        return out;
    for (const TBCNode& t : info.Children(QStringLiteral("Transaction"))) {
        TGeschaeftsvorfall g;
        g.name = XmlGetNodeText(t, QStringLiteral("Name"));
        g.beschreibung = XmlGetNodeText(t, QStringLiteral("Description"));
        for (const TBCNode& i : t.Children(QStringLiteral("Info")))
            g.infos << i.Text();
        g.konto = t.Attribute(QStringLiteral("Account")).compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
        out.append(g);
    }
    // The simulated bank names its transactions as plain GV elements.
    for (const TBCNode& t : info.Children(QStringLiteral("GV"))) {
        TGeschaeftsvorfall g;
        g.name = g.beschreibung = t.Text();
        g.konto = true;
        out.append(g);
    }
    return out;
}

QString NeueGVListe(const QList<TGeschaeftsvorfall>& vorfaelle, const QString& alteListe)
{
    QString neu = QStringLiteral("<GVs>");
    // The bank's codes and texts become markup of the stored list: a code that is no plain name is
    // left out and the days are escaped, so the list stays well-formed whatever the bank sent.
    static const QRegularExpression kCode(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    for (const TGeschaeftsvorfall& g : vorfaelle) {
        if (g.name != QLatin1String("KAZ")) {
            if (kCode.match(g.name).hasMatch())
                neu += QLatin1Char('<') + g.name + QStringLiteral("/>");
        } else if (!g.infos.isEmpty()) {
            const QString& t = g.infos.first();
            const int p = int(t.indexOf(QLatin1Char(':')));
            neu += QStringLiteral("<KAZ>") + (p >= 0 ? t.mid(p + 1, 3).toHtmlEscaped() : QString()) + QStringLiteral("</KAZ>");
        } else {
            neu += QStringLiteral("<KAZ>-1</KAZ>");
        }
    }
    neu += QStringLiteral("</GVs>");
    const QString unbekannt = QStringLiteral("<KAZ>-1</KAZ>");
    if (!neu.contains(unbekannt)) {
        if (alteListe.contains(QStringLiteral("KAZ ord=\"rev\""))) {
            // The element itself, not another code that starts with its name.
            const int p = int(neu.indexOf(QStringLiteral("<KAZ>")));
            if (p >= 0)
                neu.insert(p + 4, QStringLiteral(" ord=\"rev\""));
        }
    } else {
        const int von = int(alteListe.indexOf(QStringLiteral("<KAZ")));
        const int bis = int(alteListe.indexOf(QStringLiteral("</KAZ>")));
        if (von >= 0 && bis > von)
            neu.replace(unbekannt, alteListe.mid(von, bis - von + 6));
    }
    return neu;
}

QString ZeitText(const QString& zeit)
{
    if (zeit.size() == 6)
        return zeit.left(2) + QLatin1Char(':') + zeit.mid(2, 2) + QLatin1Char(':') + zeit.mid(4, 2);
    return zeit;
}

QList<TTanInfo> LiesTanListe(const TBCNode& bt, QString& erstellt, QString& nummer, QString& zustand)
{
    QList<TTanInfo> out;
    const TBCNode l = bt.Select(QStringLiteral("KONTOADMIN/TAN-LISTE_ANZEIGEN"));
    auto wert = [](const QString& v) { return v.isEmpty() ? QStringLiteral("n/a") : v; };
    erstellt = wert(XmlGetNodeText(l, QStringLiteral("Erstellungsdatum")));
    nummer = wert(XmlGetNodeText(l, QStringLiteral("TAN-Listennummer"), XmlGetNodeText(l, QStringLiteral("ListenNummer"))));
    zustand = wert(XmlGetAttributeText(l, QStringLiteral("Zustandskennzeichen"), QStringLiteral("Text")));
    if (l.IsNull())
        return out;
    for (const TBCNode& i : l.Children(QStringLiteral("TAN-Information"))) {
        if (!XmlNodeExists(i, QStringLiteral("TAN")))
            continue;
        TTanInfo t;
        t.tan = XmlGetNodeText(i, QStringLiteral("TAN"));
        t.datum = XmlGetNodeText(i, QStringLiteral("Verbrauchsdatum"));
        const QString zeit = XmlGetNodeText(i, QStringLiteral("Verbrauchsuhrzeit"));
        if (!zeit.isEmpty())
            t.datum += QLatin1Char(' ') + ZeitText(zeit);
        t.vorgang = XmlGetAttributeText(i, QStringLiteral("Verbrauchskennzeichen"), QStringLiteral("Text"));
        out.append(t);
    }
    return out;
}

} // namespace px::online
