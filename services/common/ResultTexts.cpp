#include "services/common/ResultTexts.h"

#include <QHash>

namespace px::services {

namespace {

struct Entry {
    std::int32_t code;
    const char16_t* text;
};

const QHash<std::int32_t, QString>& Table()
{
    static const QHash<std::int32_t, QString> table = [] {
        static const Entry entries[] = {
        {0, u"OK"},
        {-5200, u"Das Passwort passt nicht zum Sicherheitsmedium (Datei). Bitte achten Sie auch auf Groß-/Kleinschreibung."},
        {-2147467259, u"Das Passwort passt nicht zum Sicherheitsmedium (Datei). Bitte achten Sie auch auf Groß-/Kleinschreibung."},
        {-5300, u"Es konnte kein HBCI-Konto mit diesen Schlüsseldaten: \"Benutzerkennung, KundenId, Produkt, ...\" gefunden werden."},
        {-5210, u"Diskettenzugriff gescheitert. Bitte prüfen Sie die Diskette (Schreibschutz), das Laufwerk und evtl. den Benutzernamen der Datei."},
        {-5111, u"Die sichere PIN-Eingabe wurde vom Benutzer abgebrochen."},
        {-5110, u"Chipkartenzugriff gescheitert. Bitte prüfen Sie den Sitz der Karte, bzw. die Installation des Lesers."},
        {-3495, u"Fehlermeldung: End"},
        {-3494, u"Fehlermeldung: Start"},
        {-3492, u"unbekannter Fehler (fc 492)"},
        {-3491, u"Übertragungsfehler / nicht erreichbar"},
        {-3490, u"Umsätze nicht mehrmals abrufbar"},
        {-3484, u"ZKA: Funktion (z.B StartLast) nicht möglich"},
        {-3483, u"Verbindungsaufbau zum Bankrechner nicht möglich"},
        {-3482, u"Abruf durch den Anbieter gesperrt"},
        {-3481, u"Seiten haben sich geändert"},
        {-3480, u"Übertragungsfehler"},
        {-3451, u"Commerzbank: zu diesem Datum noch keine Umsätze"},
        {-3450, u"Beginn-Datum ungültig"},
        {-3443, u"Lastschrift nicht möglich"},
        {-3442, u"Lastschriften werden von der Bank nicht unterstützt"},
        {-3441, u"Konto ist nicht für Lastschriften zugelassen"},
        {-3440, u"Verfügbarer Betrag überschritten"},
        {-3435, u"Benutzer gesperrt"},
        {-3434, u"Konto muß erst freigeschaltet werden, bzw. Kontonummer falsch"},
        {-3433, u"Kontonummer falsch"},
        {-3432, u"Quirnbank: Kontonummer ohne führende 0 angeben"},
        {-3431, u"Konto gesperrt, Freischaltung mit TAN nicht möglich"},
        {-3430, u"Konto gesperrt, Freischaltung mit TAN möglich"},
        {-3424, u"Eine neue TAN-Tabelle muß aktiviert werden (Mirondo)"},
        {-3423, u"TAN ist ungültig oder Konto ist gesperrt"},
        {-3422, u"TAN ist ungültig, Konto wurde gesperrt"},
        {-3421, u"TAN ist verbraucht"},
        {-3420, u"TAN ist ungültig"},
        {-3413, u"PIN nicht geeignet"},
        {-3412, u"PIN muß im Screendialog geändert werden"},
        {-3411, u"Commerzbank: PIN oder Kundennnummer ungültig"},
        {-3410, u"Kontonummer, BTX-PIN oder evtl. TAN falsch"},
        {-3304, u"Screenüberweisung fehlgeschlagen"},
        {-3303, u"ZKA-Überweisung fehlgeschlagen"},
        {-3302, u"Umsatzabfrage fehlgeschlagen"},
        {-3301, u"Kontostandsabfrage fehlgeschlagen"},
        {-3300, u"Allgemeiner Fehler (Parserfehler) bei Umsatzabfrage"},
        {-3299, u"HBCI Transaktion konnte nicht durchgeführt werden"},
        {-3222, u"Decoder-Timeout (keine Makro-Endemeldung vom Decoder)"},
        {-3221, u"Abbruch wegen Endlosschleife in CEPT-Session"},
        {-3220, u"Die Verbindung zu Mirondo konnte nicht aufgebaut werden"},
        {-3219, u"Abbruch wegen Fehlerbehandlung in BTX-Zeile 24"},
        {-3217, u"Timeout (Mirondo-Bankrechner reagiert nicht)"},
        {-3216, u"Containerzugang wird nicht unterstützt"},
        {-3215, u"Mirondo-Dienst konnte nicht initialisiert werden"},
        {-3214, u"Teilnehmerdaten sind nicht konfiguriert"},
        {-3213, u"Mirondo-Dienst nicht gefunden"},
        {-3212, u"Fehler bei der Initialisierung des Mirondo-Dienstes"},
        {-3211, u"Fehler in Makro wurde explizit erzeugt"},
        {-3210, u"Kontostand konnte nicht ausgelesen oder konvertiert werden"},
        {-3209, u"Falsche Mirondo-Dienst Schnittstelle"},
        {-3208, u"Verbindung zum externen Rechner(Bankrechner) verloren"},
        {-3207, u"Mirondo-Verbindung verloren"},
        {-3206, u"Makrodatei ist nicht vorhanden. Evtl. ist die Datenbank beschädigt"},
        {-3205, u"Es wurde keine TAN angegeben"},
        {-3204, u"Verbindungsaufbau zum Bankrechner ist nicht möglich"},
        {-3203, u"Regionale Seite ist nicht vorhanden"},
        {-3202, u"Seite ist nicht vorhanden"},
        {-3201, u"Allgemeiner Fehler (Auswertung des CEPT-Screen´s erforderlich)"},
        {-3101, u"Kontonummer und BLZ sind nicht plausibel"},
        {-3100, u"Bankleitzahl ist unbekannt"},
        {-2004, u"HomzIzoduzi ist nicht in der erforderlichen Version vorhanden"},
        {-2003, u"HomzIzoduzi ist bereits gestartet"},
        {-2001, u"Fehlerhafte HomzIzoduzi-Installation"},
        {-1050, u"Es liegen keine Umsätze vor. Evtl. handelt es sich um eine fehlerhafte Umsatzabfrage, dann bitte wiederholen!"},
        {-1030, u"Der Benutzer hat keine Adminrechte"},
        {-1022, u"OpenVeltrum Komponenten nicht korrekt installiert"},
        {-1021, u"FUN CAT-Komponenten nicht korrekt installiert"},
        {-1020, u"FUN CEPT-Komponenten nicht korrekt installiert"},
        {-1019, u"DataDesign HBCI-Komponenten nicht korrekt installiert"},
        {-1018, u"Geschäftsvorfall wird von Bank/Konto nicht unterstützt"},
        {-1017, u"Waehrungsangabe fehlerhaft"},
        {-1016, u"Bearbeitung abgebrochen"},
        {-1015, u"Fehlerhafte PIN-Angabe"},
        {-1013, u"Bank unterstützt keine Mitteilung/Nachricht"},
        {-1012, u"Bank unterstützt keine Lastschrift"},
        {-1011, u"Bank unterstützt keine Überweisung"},
        {-1010, u"Bank unterstützt keine Sammler"},
        {-1009, u"Bankfehler ?"},
        {-1008, u"Fehlerhafter Transaktions-Typ"},
        {-1007, u"Fehlerhafte Betragsangabe"},
        {-1006, u"Fehlerhafte Datumsangabe"},
        {-1005, u"Fehlerhafte Bereichskennzahl"},
        {-1004, u"Kontonummer und BLZ sind nicht plausibel"},
        {-1003, u"(Bank-)Daten unvollständig"},
        {-1002, u"Fehlerhafte Bankleitzahl"},
        {-1001, u"Fehler in Online-Modul"},
        {-99, u"globaler Datenpuffer für Rückgabestring zu klein"},
        {-50, u"MS InternetExplorer 5.5(oder höher) ist nicht korrekt installiert"},
        {-31, u"Fehler in VALUE-Angabe"},
        {-30, u"Fehler in KEY-Angabe"},
        {-20, u"Banktabelle nicht oder schon geladen"},
        {-10, u"Fehler beim Zugriff auf Datenbank"},
        {-6, u"AuftragsWährung fehlt oder falsch"},
        {-5, u"Fehler in Einzel- und SammlerAuftrag"},
        {-4, u"Fehler in SammlerAuftrag"},
        {-3, u"Fehler in Einzelauftrag"},
        {-2, u"keine Aufträge definiert"},
        {-1, u"Undefinierter Fehler (-1)"},
        };
        QHash<std::int32_t, QString> t;
        for (const Entry& e : entries)
            t.insert(e.code, QString::fromUtf16(e.text));
        return t;
    }();
    return table;
}

} // namespace

QString RcText(std::int32_t code)
{
    const auto it = Table().constFind(code);
    if (it != Table().constEnd())
        return it.value();
    return QStringLiteral("Undefinierter Fehler (%1)").arg(code);
}

QString DataxchgUndefinedText()
{
    return QStringLiteral("undefinierter Fehler -1");
}

} // namespace px::services
