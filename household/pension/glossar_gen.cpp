// Writes the glossary of the tariff comparison ("glossar_förderrente.pdf") at build time: the
// terms of the comparison's columns and of the saving phase, as the page's hints refer to them.
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: px_glossar_gen <output.pdf>\n");
        return 2;
    }
    const struct {
        const char *begriff, *text;
    } eintraege[] = {
        {"Eigenbeitrag", "Der Betrag, den Sie selbst im Jahr in Ihren Vertrag einzahlen. Für die volle Zulage müssen Sie den Mindest-Eigenbeitrag zahlen: "
                         "4 % Ihres rentenversicherungspflichtigen Vorjahreseinkommens (bis zum Höchstbetrag) abzüglich der Zulagen, mindestens den Sockelbetrag."},
        {"Zulage", "Die Grundzulage und die Kinderzulagen, die der Staat auf Antrag in Ihren Vertrag einzahlt."},
        {"Gesamtbeitrag", "Eigenbeitrag und Zulagen zusammen."},
        {"Förderquote", "Der Anteil von Zulagen und Steuervorteil am Gesamtbeitrag."},
        {"Steuervorteil", "Die Steuerersparnis, wenn die Beiträge als Sonderausgaben abgezogen werden (§ 10a EStG) und diese Ersparnis die Zulagen übersteigt."},
        {"Rendite auf Gesamtbeitrag", "Die jährliche Verzinsung aller eingezahlten Beträge (Eigenbeiträge und Zulagen) bis zum Rentenbeginn."},
        {"Rendite auf Eigenbeitrag", "Die jährliche Verzinsung nur Ihrer eigenen Beiträge; die Zulagen wirken hier als Ertrag."},
        {"Prognostiziertes Gesamtkapital", "Das Kapital zu Rentenbeginn bei der gewählten Wertentwicklung, mit Überschüssen und weiteren Verzinsungen, die nicht garantiert sind."},
        {"Garantiertes Kapital", "Das Kapital, das der Anbieter zu Rentenbeginn mindestens zusagt; mindestens die eingezahlten Beiträge und Zulagen."},
        {"Prognostizierte monatliche Gesamtrente", "Die garantierte Rente zuzüglich der prognostizierten Überschüsse; bei Versicherungen steigt sie in den ersten Jahren, bei Bank- und Fondssparplänen bleibt sie gleich."},
        {"Garantierte monatliche Rente", "Die Rente, die der Anbieter ohne Überschüsse mindestens zahlt."},
        {"RV, hRVi, hRVg, fRVi, fRVg", "Rentenversicherung, hybride Rentenversicherung (indexgebunden oder mit Garantiefonds), fondsgebundene Rentenversicherung (indexgebunden oder mit Garantie)."},
        {"BS, BSu, FS", "Banksparplan, Banksparplan mit Zinsanpassung, Fondssparplan."},
    };
    QString html = QStringLiteral("<h1>Glossar zur Förderrente</h1><p>Die Anbieter, Tarife und Sparpläne des Vergleichs sind erfundene "
                                  "Demonstrationsdaten.</p><dl>");
    for (const auto& e : eintraege)
        html += QStringLiteral("<dt><b>%1</b></dt><dd>%2</dd>").arg(QString::fromUtf8(e.begriff).toHtmlEscaped(), QString::fromUtf8(e.text).toHtmlEscaped());
    html += QStringLiteral("</dl>");
    QPdfWriter pdf(QString::fromLocal8Bit(argv[1]));
    pdf.setTitle(QStringLiteral("Glossar zur Förderrente"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    QTextDocument doc;
    doc.setHtml(html);
    doc.print(&pdf);
    return 0;
}
