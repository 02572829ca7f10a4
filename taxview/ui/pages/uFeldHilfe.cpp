#include "taxview/ui/pages/uFeldHilfe.h"

#include "taxview/ui/uSteuerDialoge.h"

#include <QEvent>
#include <QLabel>
#include <QShortcut>
#include <QWidget>

namespace px::taxview {

namespace {

enum Jahre { alle = 0, bis2004 = 1, ab2005 = 2 };

struct THilfe {
    int page, index, jahre;
    const char* text; // UTF-8
};

// clang-format off
const THilfe kHilfe[] = {
    {1, 0, 0, "Wählen Sie hier das Jahr, für das die Steuer berechnet werden soll."},
    {1, 1, 0, "Diese Auswahl entscheidet über den anzuwendenden Steuertarif."},
    {1, 2, 0, "Allein stehend im steuerlichen Sinne sind Sie, wenn keine volljährige Person in Ihrem Haushalt lebt. Dabei zählen solche Kinder nicht mit, für die Sie einen Kinderfreibetrag oder Kindergeld bekommen oder die Wehr-, Zivil- oder Ersatzdienst leisten. Diese Angabe entscheidet über den Ansatz des Entlastungsbetrags für Alleinerziehende."},
    {1, 3, 0, "Tragen Sie hier die Anzahl der Kinder ein, für die Sie einen Kinderfreibetrag oder Kindergeld bekommen. Wird Ihnen für ein Kind nur der halbe Kinderfreibetrag gewährt, dann zählt dieses Kind hier nur mit 0,5."},
    {1, 4, 0, "Tragen Sie hier die Anzahl der Kinder ein, für die Sie einen Kinderfreibetrag / Kindergeld und einen Ausbildungsfreibetrag erhalten."},
    {1, 5, 0, "Hierunter fallen|- arbeitslose Kinder unter 21 Jahre,|- Kinder unter 27 ohne Ausbildungsplatz, im freiw. sozialem Jahr o. in Ausbildung ohne auswärtige Unterbringung,|- behinderte Kinder."},
    {1, 6, 0, "Tragen Sie hier das Geburtsdatum ein.|Pfeil hoch/runter             ändert den Tag|Seite hoch/runter            ändert den Monat|SHIFT Seite hoch/runter ändert das Jahr"},
    {1, 8, 0, "Tragen Sie hier das Geburtsdatum ein.|Pfeil hoch/runter             ändert den Tag|Seite hoch/runter            ändert den Monat|SHIFT Seite hoch/runter ändert das Jahr"},
    {1, 7, 0, "Die Höhe des Kirchensteuersatzes finden Sie auf Ihrem letzten Steuerbescheid. In der Regel beträgt dieser in Bayern 8 Prozent und in den übrigen Bundesländern 9 Prozent."},
    {1, 9, 0, "Die Höhe des Kirchensteuersatzes finden Sie auf Ihrem letzten Steuerbescheid. In der Regel beträgt dieser in Bayern 8 Prozent und in den übrigen Bundesländern 9 Prozent."},
    {2, 0, 0, "Tragen Sie hier Ihren Jahres-Arbeitslohn ein einschließlich der Sonderzuwendungen."},
    {2, 1, 0, "Tragen Sie hier den Jahres-Arbeitslohn der Ehefrau ein einschließlich der Sonderzuwendungen."},
    {2, 2, 0, "Tragen Sie hier die Höhe der Jahres-Lohnsteuer ein, die Sie gezahlt haben oder voraussichtlich zahlen werden."},
    {2, 3, 0, "Tragen Sie hier die Höhe der Jahres-Lohnsteuer ein, die Sie gezahlt haben oder voraussichtlich zahlen werden."},
    {2, 4, 0, "Tragen Sie hier die Höhe des Solidaritätszuschlags ein, den Sie gezahlt haben oder voraussichtlich zahlen werden."},
    {2, 5, 0, "Tragen Sie hier die Höhe des Solidaritätszuschlags ein, den Sie gezahlt haben oder voraussichtlich zahlen werden."},
    {2, 6, 0, "Tragen Sie hier die Höhe der Jahres-Kirchensteuer ein, die Sie gezahlt haben oder voraussichtlich zahlen werden."},
    {2, 7, 0, "Tragen Sie hier die Höhe der Jahres-Kirchensteuer ein, die Sie gezahlt haben oder voraussichtlich zahlen werden."},
    {2, 8, 0, "Markieren Sie dieses Feld, wenn Ihr Arbeitsgeber Beiträge zur gesetzlichen Rentenversicherung zahlt. Dies ist der Normalfall für die meisten Arbeitnehmer."},
    {2, 9, 0, "Markieren Sie dieses Feld, wenn Ihr Arbeitsgeber Beiträge zur gesetzlichen Rentenversicherung zahlt. Dies ist der Normalfall für die meisten Arbeitnehmer."},
    {2, 10, 0, "Markieren Sie dieses Feld, wenn Sie Anspruch auf eine Pension haben (Beamte, Richter) oder Ihr Arbeitgeber Beiträge zu einer Rentenversicherung zahlt."},
    {2, 11, 0, "Markieren Sie dieses Feld, wenn Sie Anspruch auf eine Pension haben (Beamte, Richter) oder Ihr Arbeitgeber Beiträge zu einer Rentenversicherung zahlt."},
    {2, 12, 1, "Markieren Sie dieses Feld, wenn Sie eine gesetzliche Altersrente beziehen oder Versorgungsbezüge erhalten, die Ruhegehalt, Witwengeld, Waisengeld etc. enthalten und auf beamtenrechtlichen oder entsprechenden Vorschriften beruhen."},
    {2, 13, 1, "Markieren Sie dieses Feld, wenn Sie eine gesetzliche Altersrente beziehen oder Versorgungsbezüge erhalten, die Ruhegehalt, Witwengeld, Waisengeld etc. enthalten und auf beamtenrechtlichen oder entsprechenden Vorschriften beruhen."},
    {2, 12, 2, "Markieren Sie dieses Feld, wenn Sie eine gesetzliche Altersrente beziehen oder Versorgungsbezüge erhalten, die Ruhegehalt, Witwengeld, Waisengeld etc. enthalten und auf beamtenrechtlichen oder entsprechenden Vorschriften beruhen.|Ab 2005 ist die Markierung auch zu setzen, wenn der Arbeitgeber die eigene Kapitalgesellschaft ist und steuerfreie Leistungen zur Altersvorsorge erbringt."},
    {2, 13, 2, "Markieren Sie dieses Feld, wenn Sie eine gesetzliche Altersrente beziehen oder Versorgungsbezüge erhalten, die Ruhegehalt, Witwengeld, Waisengeld etc. enthalten und auf beamtenrechtlichen oder entsprechenden Vorschriften beruhen.|Ab 2005 ist die Markierung auch zu setzen, wenn der Arbeitgeber die eigene Kapitalgesellschaft ist und steuerfreie Leistungen zur Altersvorsorge erbringt."},
    {2, 14, 0, "Markieren Sie dieses Feld, wenn Ihr Arbeitgeber oder die gesetzliche Rentenversicherung steuerfreie Zuschüsse zur Krankenversicherung zahlen oder der Arbeitgeber Ihre Krankheitskosten ganz oder teilweise erstattet."},
    {2, 15, 0, "Markieren Sie dieses Feld, wenn Ihr Arbeitgeber oder die gesetzliche Rentenversicherung steuerfreie Zuschüsse zur Krankenversicherung zahlen oder der Arbeitgeber Ihre Krankheitskosten ganz oder teilweise erstattet."},
    {3, 0, 0, "Geben Sie hier die kürzeste Entfernung zwischen Wohnung und Arbeitsstätte an. Die Angabe einer längeren, aber verkehrsgünstigeren Strecke ist auch zulässig."},
    {3, 1, 0, "Geben Sie hier die kürzeste Entfernung zwischen Wohnung und Arbeitsstätte an. Die Angabe einer längeren, aber verkehrsgünstigeren Strecke ist auch zulässig."},
    {3, 2, 0, "Tragen Sie hier die Anzahl Tage ein, die Sie mit dem PKW zur Arbeit gefahren sind.|Wenn Sie den Weg teilweise mit dem PKW, teilweise anders zurückgelegt haben, dann tragen Sie die Tage bitte hier ein, wenn Sie mit dem PKW die längere Strecke zurückgelegt haben."},
    {3, 3, 0, "Tragen Sie hier die Anzahl Tage ein, die Sie mit dem PKW zur Arbeit gefahren sind.|Wenn Sie den Weg teilweise mit dem PKW, teilweise anders zurückgelegt haben, dann tragen Sie die Tage bitte hier ein, wenn Sie mit dem PKW die längere Strecke zurückgelegt haben."},
    {3, 4, 0, "Tragen Sie hier die Anzahl Tage ein, an denen Sie andere Verkehrsmittel genutzt haben oder zu Fuß gegangen sind.|Wenn Sie den Weg teilweise mit dem PKW, teilweise anders zurückgelegt haben, dann tragen Sie die Tage bitte hier ein, wenn Sie mit dem PKW die kürzere Strecke zurückgelegt haben."},
    {3, 5, 0, "Tragen Sie hier die Anzahl Tage ein, an denen Sie andere Verkehrsmittel genutzt haben oder zu Fuß gegangen sind.|Wenn Sie den Weg teilweise mit dem PKW, teilweise anders zurückgelegt haben, dann tragen Sie die Tage bitte hier ein, wenn Sie mit dem PKW die kürzere Strecke zurückgelegt haben."},
    {3, 6, 0, "Bei Fahrten mit öffentlichen Verkehrsmitteln kann es günstiger sein, die tatsächlichen Kosten anzugeben. Geben Sie ggf. hierfür zusätzlich vorhandene Kosten (z.B. ein Monatsticket für die Bahn) ein."},
    {3, 8, 0, "Bei Fahrten mit öffentlichen Verkehrsmitteln kann es günstiger sein, die tatsächlichen Kosten anzugeben. Geben Sie ggf. hierfür zusätzlich vorhandene Kosten (z.B. ein Monatsticket für die Bahn) ein."},
    {3, 9, 0, "Wählen Sie hier die Fahrzeugart aus, mit denen Sie die Dienstreisen zurückgelegt haben. Für Fahrten mit dem PKW werden 30 Cent pro gefahrenem Kilometer berücksichtigt. Für Motorrad und Motorroller sind es 13 Cent, für Moped und Mofa 8 Cent und für das Fahrrad 5 Cent."},
    {3, 10, 0, "Wählen Sie hier die Fahrzeugart aus, mit denen Sie die Dienstreisen zurückgelegt haben. Für Fahrten mit dem PKW werden 30 Cent pro gefahrenem Kilometer berücksichtigt. Für Motorrad und Motorroller sind es 13 Cent, für Moped und Mofa 8 Cent und für das Fahrrad 5 Cent."},
    {3, 11, 0, "Tragen Sie hier die im Steuerjahr gefahrenen Kilometer ein."},
    {3, 12, 0, "Tragen Sie hier die im Steuerjahr gefahrenen Kilometer ein."},
    {3, 13, 0, "Bei einer Dauer von mindestens 24 Stunden erhalten Sie pro Tag eine Pauschale von 24 Euro."},
    {3, 14, 0, "Bei einer Dauer von mindestens 24 Stunden erhalten Sie pro Tag eine Pauschale von 24 Euro."},
    {3, 15, 0, "Bei einer Dauer von weniger als 24, mindestens jedoch 14 Stunden erhalten Sie pro Tag eine Pauschale von 12 Euro."},
    {3, 16, 0, "Bei einer Dauer von weniger als 24, mindestens jedoch 14 Stunden erhalten Sie pro Tag eine Pauschale von 12 Euro."},
    {3, 17, 0, "Bei einer Dauer von weniger als 14, mindestens jedoch 8 Stunden erhalten Sie pro Tag eine Pauschale von 6 Euro."},
    {3, 18, 0, "Bei einer Dauer von weniger als 14, mindestens jedoch 8 Stunden erhalten Sie pro Tag eine Pauschale von 6 Euro."},
    {4, 0, 0, "Tragen Sie den auf berufliche veranlasste Kontobewegungen entfallenden Teil der Kontoführungsgebühren ein. Statt diese Kosten einzeln nachzuweisen, können Sie auch eine Pauschale von 16 € ansetzen, die vom Finanzamt anerkannt wird."},
    {4, 1, 0, "Tragen Sie den auf berufliche veranlasste Kontobewegungen entfallenden Teil der Kontoführungsgebühren ein. Statt diese Kosten einzeln nachzuweisen, können Sie auch eine Pauschale von 16 € ansetzen, die vom Finanzamt anerkannt wird."},
    {4, 2, 0, "Kosten für Arbeitsmittel über 475,60 € müssen auf die Jahre der Nutzung verteilt werden (Computer u.ä. 3 Jahre, Telefon 5, Kopierer 7, Möbel 13 Jahre). Werbungskosten sind auch: Versicherungsbeiträge (Berufsunfall, Berufshaftpflicht, beruflicher Rechtsschutz), Diebstahlsverluste, Prozess- und Steuerberatungskosten, der berufliche Teil von Computerkosten, Aufwendungen für Arbeitszimmer ggf. bis zu 1.250 €."},
    {4, 4, 0, "Kosten für Arbeitsmittel über 475,60 € müssen auf die Jahre der Nutzung verteilt werden (Computer u.ä. 3 Jahre, Telefon 5, Kopierer 7, Möbel 13 Jahre). Werbungskosten sind auch: Versicherungsbeiträge (Berufsunfall, Berufshaftpflicht, beruflicher Rechtsschutz), Diebstahlsverluste, Prozess- und Steuerberatungskosten, der berufliche Teil von Computerkosten, Aufwendungen für Arbeitszimmer ggf. bis zu 1.250 €."},
    {4, 5, 0, "Erfassen Sie hier Zahlungen an Berufsverbände, die Ihre Arbeitnehmerinteressen in dem ausgeübten Beruf vertreten (z.B. Gewerkschaft, Beamtenbund, Ärztekammer). Nicht einzutragen sind Beiträge an Mietervereine, Automobilclubs, Lohnsteuerhilfevereine, Parteien."},
    {4, 7, 0, "Erfassen Sie hier Zahlungen an Berufsverbände, die Ihre Arbeitnehmerinteressen in dem ausgeübten Beruf vertreten (z.B. Gewerkschaft, Beamtenbund, Ärztekammer). Nicht einzutragen sind Beiträge an Mietervereine, Automobilclubs, Lohnsteuerhilfevereine, Parteien."},
    {4, 8, 0, "Geben Sie die Ausgaben für Ihre (erfolgreiche oder vergebliche) Arbeitsplatzsuche ein. Dazu gehören Kosten für Fotokopien, Bewerbungsmappen, Fotos, Telefonate, Porto, Inserate, Literatur, Kursgebühren. Fahrtkosten und Verpflegungsmehraufwendungen für Vorstellungsgespräche sind in gleicher Höhe wie bei Dienstreisen ansetzbar."},
    {4, 10, 0, "Geben Sie die Ausgaben für Ihre (erfolgreiche oder vergebliche) Arbeitsplatzsuche ein. Dazu gehören Kosten für Fotokopien, Bewerbungsmappen, Fotos, Telefonate, Porto, Inserate, Literatur, Kursgebühren. Fahrtkosten und Verpflegungsmehraufwendungen für Vorstellungsgespräche sind in gleicher Höhe wie bei Dienstreisen ansetzbar."},
    {4, 11, 0, "Doppelte Haushaltsführung setzt die beruflich bedingte Gründung eines zweiten eigenen Haushalts voraus. Einzutragen sind Fahrtkosten (Entfernungspauschale für wöchentl. Heimfahrten), Verpflegungsmehraufwand in den ersten 3 Monaten wie bei Dienstreisen, Miete und Nebenkosten am Arbeitsort, Umzugskosten einschl. Wohnungssuche, Mietüberschneidungen. Reisekosten sind Übernachungskosten, Parkgebühren, Telefonkosten."},
    {4, 13, 0, "Doppelte Haushaltsführung setzt die beruflich bedingte Gründung eines zweiten eigenen Haushalts voraus. Einzutragen sind Fahrtkosten (Entfernungspauschale für wöchentl. Heimfahrten), Verpflegungsmehraufwand in den ersten 3 Monaten wie bei Dienstreisen, Miete und Nebenkosten am Arbeitsort, Umzugskosten einschl. Wohnungssuche, Mietüberschneidungen. Reisekosten sind Übernachungskosten, Parkgebühren, Telefonkosten."},
    {4, 14, 0, "Bei Fahrtätigkeit (Berufskraftfahrer, Lokführer) und Einsatzwechseltätigkeit (Arbeiter bei Zeitarbeitsfirma, am Bau, auf Montage, Verkaufsberater im Außendienst) können Verpflegungsmehraufwendungen geltend gemacht werden wie bei Dienstreisen. Für Fahrtkosten sind je nach Fall die Entfernungspauschale oder Fahrtkosten wie bei Dienstreisen anzusetzen."},
    {4, 16, 0, "Bei Fahrtätigkeit (Berufskraftfahrer, Lokführer) und Einsatzwechseltätigkeit (Arbeiter bei Zeitarbeitsfirma, am Bau, auf Montage, Verkaufsberater im Außendienst) können Verpflegungsmehraufwendungen geltend gemacht werden wie bei Dienstreisen. Für Fahrtkosten sind je nach Fall die Entfernungspauschale oder Fahrtkosten wie bei Dienstreisen anzusetzen."},
    {4, 17, 0, "Erfassen Sie hier die Kosten durch einen Unfall auf einer beruflichen Fahrt: Für die Fahrzeugreparatur (im Jahr der Zahlung), Schäden an Gegenständen im Auto, an der Privatkleidung, Anwalts-, Gerichts- und Sachverständigenkosten, Krankheitskosten, Leihwagen, Telefon, Abschleppdienst, Feuerwehr, Zahlungen an den Unfallgegner. Erstattungen z. B. von Versicherungen müssen Sie abziehen."},
    {4, 19, 0, "Erfassen Sie hier die Kosten durch einen Unfall auf einer beruflichen Fahrt: Für die Fahrzeugreparatur (im Jahr der Zahlung), Schäden an Gegenständen im Auto, an der Privatkleidung, Anwalts-, Gerichts- und Sachverständigenkosten, Krankheitskosten, Leihwagen, Telefon, Abschleppdienst, Feuerwehr, Zahlungen an den Unfallgegner. Erstattungen z. B. von Versicherungen müssen Sie abziehen."},
    {4, 20, 0, "Tragen Sie hier Kostenerstattungen des Arbeitgebers ein."},
    {4, 21, 0, "Tragen Sie hier Kostenerstattungen des Arbeitgebers ein."},
    {4, 22, 0, "Sie sehen hier die Summe der auf dieser Seite eingetragenen Kosten. Hinzu kommen noch die Entfernungspauschale und die Kosten für Dienstreisen, die Sie bei \"Fahrten und Dienstreisen\" erfasst haben. Der so ermittelte Betrag wird vom Programm mit dem Arbeitnehmer-Pauschbetrag verglichen."},
    {4, 23, 0, "Sie sehen hier die Summe der auf dieser Seite eingetragenen Kosten. Hinzu kommen noch die Entfernungspauschale und die Kosten für Dienstreisen, die Sie bei \"Fahrten und Dienstreisen\" erfasst haben. Der so ermittelte Betrag wird vom Programm mit dem Arbeitnehmer-Pauschbetrag verglichen."},
    {5, 0, 0, "Erfassen Sie hier Ihre Kapitalerträge (z.B. Zinsen, Dividenden) einschließlich der bei der Bank vom Steuerabzug freigestellten Beträge. Dividenden und ähnliche Beträge sind zur Hälfte steuerfrei und deshalb auch nur mit dem halben Betrag anzusetzen."},
    {5, 2, 0, "Hier geben Sie bitte die Ausgaben ein, die Sie zum Erzielen Ihrer Kapitalerträge getätigt haben (Kontoführung, Depotgebühren, Anlageberatung, Kreditzinsen, Safemiete, Fahrtkosten wie bei Arbeitnehmer-Dienstreisen, Prozesskosten, Buchführung). Soweit die Kosten auf Dividenden und ähnliche Beträge entfallen, die zur Hälfte steuerfrei sind, sind auch die Kosten nur mit dem halben Betrag anzusetzen."},
    {5, 4, 0, "Bitte tragen Sie hier Ihren Gewinn oder Verlust aus gewerblicher Tätigkeit als Einzelunternehmer oder Gesellschafter einer gewerblich tätigen Gesellschaft ein."},
    {5, 6, 0, "Bitte tragen Sie hier Ihren Gewinn oder Verlust aus freiberuflicher oder anderer selbständiger Arbeit ein, den Sie als Einzelperson oder als Mitglied einer Personengesellschaft erzielt haben. "},
    {5, 8, 0, "Bitte tragen Sie hier Ihren Gewinn oder Verlust als selbständiger Land- oder Forstwirt ein."},
    {5, 10, 0, "Hier sind Einkünfte aus Vermietung und Verpachtung von bebauten oder unbebauten Grundstücken zu erfassen, aus Immobilienfonds, aus Grundstücksgemeinschaften oder aus der Überlassung von Rechten. "},
    {5, 12, 0, "Tragen Sie bitte als sonstige Einkünfte Ihre Renten mit dem steuerpflichtigen Ertragsanteil ein, Unterhalt des geschiedenen oder dauernd getrennt lebenden Ehegatten, wenn dieser die Leistungen als Sonderausgaben geltend macht, steuerpflichtige Gewinne aus privaten Veräußerungen (Aktien, Termingeschäfte, Grundstücke), gelegentliche Vermietungen und Vermittlungen, Abgeordnetenbezüge usw."},
    {5, 14, 0, "Hier sehen Sie die Summe der auf dieser Seite erfassten Beträge."},
    {6, 0, 0, "Erfassen Sie hier bitte von Ihnen gezahlte Kirchensteuer (egal für welches Jahr sie gezahlt wurde), Unterhaltszahlungen bis zu 13.805 €, wenn der Unterhaltsempfänger die Zahlungen versteuert, Aufwendungen für ein Erststudium (maximal 4.000 € pro Ehegatte), Verlustüberträge aus anderen Jahren, von Ihnen gezahlte Renten und dauernde Lasten."},
    {6, 2, 0, "Wenn Ihnen Bescheinigungen steuerbegünstigter Organisationen vorliegen über geleistete Spenden und Mitgliedsbeiträge, tragen Sie hier den Gesamtbetrag ein."},
    {6, 4, 0, "Erfassen Sie hier bitte Kosten für den Besuch einer genehmigten Ersatzschule oder allgemein bildenden Ergänzungsschule durch eines Ihrer Kinder. Aufwendungen für den normalen Schulbetrieb (Lehrmittel, Lehrergehälter, Miete für Unterrichtsräume) sind einzutragen, nicht aber Kosten für Fahrten zur Schule, Unterbringung, Betreuung und Verpflegung."},
    {6, 6, 0, "Erfassen Sie bitte die von Ihnen bzw. Ihrem Ehegatten eingezahlten Beiträge zu Altersvorsorge (Riesterrente). Erhaltene Zulagen tragen Sie bitte nicht ein."},
    {6, 7, 0, "Erfassen Sie bitte Ihren Anspruch auf Zulagen zur Altersvorsorge (Riesterrente). Den Betrag können Sie der Bescheinigung Ihres Anbieters oder dem Zulagenantrag entnehmen."},
    {7, 0, 0, "Erfassen Sie hier Kosten, die durch Krankheit, Behinderung, Tod, Unwetter und andere außerordentliche Ereignisse angefallen sind. Auch Scheidungskosten zählen dazu.|Von diesem Betrag wird vom Programm die zumutbare Belastung abgezogen."},
    {7, 2, 0, "Hier einzutragen sind Kosten für Ihre Unterbringung in einem Pflege-/Altenheim (bei Pflegebedürftigkeit maximal 924 €, sonst 624 €), der Pflegepauschbetrag von maximal 924 € pro von Ihnen gepflegter Person, die Abzugsbeträge für die Unterstützung Bedürftiger, für selbstgenutzte oder an Angehörige überlassene Wohnungen. Bitte geben Sie auch den Pauschbetrag für Behinderte und Hinterbliebene ein. "},
    {7, 3, 0, "An das Finanzamt gezahlte Vorauszahlungen auf die Einkommensteuer, Kirchensteuer und den Solidaritätszuschlag sind hier ebenso zu erfassen wie die von Banken und Versicherungen einbehaltenen Abzugsteuern in Höhe der Ihnen vorliegenden Steuerbescheinigungen."},
    {7, 5, 0, "Hier geben Sie bitte steuerfreie Beträge ein, die dem sog. Progressionsvorbehalt unterliegen. Diese werden Ihnen von der auszahlenden Stelle bescheinigt. Neben Zahlungen der Agentur für Arbeit und der Krankenkassen (Arbeitslosen-, Kurzarbeiter-, Kranken-, Übergangs- oder Mutterschaftsgeld) gehören dazu auch steuerfreie ausländische Einkünfte."},
    {10, 0, 0, "Erfassn Sie hier eventuelle Beiträge zu einer freiwilligen (nicht der gesetzlichen!) Pflegeversicherung. Diese sind gesondert abzugsfähig, wenn Sie nach dem 31.12.1957 geboren sind. Sind Sie 1958 oder später geboren, werden die Beträge vom Programm wie Beiträge zur Krankenversicherung behandelt."},
    {10, 1, 0, "Wenn Sie Beiträge zu einer Renten- oder Kapitallebensversicherung geleistet haben und Sie bei Versicherungsende das Recht haben, sich den gesamten Versicherungsbetrag in einer Summe auszahlen zu lassen (Kapitalwahlrecht), dann tragen Sie bitte hier Ihre Beiträge zur diesen Versicherungen ein."},
    {10, 2, 1, "Beiträge zu anderen Renten- oder Lebensversicherungen, zu Kranken-, Haftpflicht oder Unfallversicherungen und den Arbeitnehmeranteil zur Sozialversicherung laut Lohnsteuerkarte erfassen Sie bitte hier."},
    {10, 2, 2, "Beiträge zu Rentenversicherungen ohne Kapitalwahlrecht, die keine Rürup-Renten sind, zu Arbeitslosen-, Pflege-, Kranken-, Haftpflicht oder Unfallversicherungen erfassen Sie bitte hier."},
    {10, 4, 0, "Rürup-Rentenversicherungen gewähren am Ende der Laufzeit keine Wahlrecht hinsichtlich der Art der Auszahlung (kein Kapitalwahlrecht) und die Rente wird erst nach Vollendung des 60. Lebensjahres ausgezahlt"},
    {10, 5, 0, "Wenn Sie in der gesetztlichen Rentenversicherung versicherungsfrei sind, tragen Sie bitte die steuerfreien Arbeitgeberbeiträge zur freiwilligen Versicherung in der gesetzlichen Rentenversicherung, zu einer Lebens- oder berufsständischen Versicherung ein."},
};
// clang-format on

class THilfeFilter : public QObject {
public:
    THilfeFilter(QWidget* control, QLabel* panel, std::function<QString()> text)
        : QObject(control), m_panel(panel), m_text(std::move(text))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn && m_panel)
            m_panel->setText(m_text());
        return false;
    }

private:
    QLabel* m_panel;
    std::function<QString()> m_text;
};

} // namespace

QString GetFeldHilfe(int page, int index, int jahr)
{
    for (const THilfe& h : kHilfe) {
        if (h.page != page || h.index != index)
            continue;
        if ((h.jahre == bis2004 && jahr > 2004) || (h.jahre == ab2005 && jahr <= 2004))
            continue;
        return QString::fromUtf8(h.text);
    }
    return {};
}

QString FeldHilfeText(int page, int index, int jahr)
{
    QString t = GetFeldHilfe(page, index, jahr);
    t.replace(QLatin1Char('|'), QLatin1Char('\n'));
    return t;
}

void SetzeFeldHilfe(QWidget* control, QLabel* panel, int page, int index, std::function<int()> jahr)
{
    new THilfeFilter(control, panel, [page, index, jahr = std::move(jahr)] { return FeldHilfeText(page, index, jahr ? jahr() : 0); });
}

void SetzeKnopfOhneHilfe(QWidget* button, QLabel* panel)
{
    new THilfeFilter(button, panel, [] { return QString(); });
}

void HilfeTaste(QWidget* widget, const QString& topic)
{
    auto* s = new QShortcut(QKeySequence(Qt::Key_F1), widget);
    s->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(s, &QShortcut::activated, widget, [widget, topic] { ZeigeSteuerHilfe(topic, widget); });
}

} // namespace px::taxview
