#include "taxcalc/uWorkRecords.h"

#include "taxcalc/utaxConsts.h"

namespace px::taxcalc {

QString PasFuncText(int entry, int a, int b)
{
    const QString lfcr = QStringLiteral("\n\r");
    const auto amountLine = [&](const char* label) {
        return lfcr + QString::fromUtf8(label).arg(a) + EuroSymbol();
    };
    switch (entry) {
    // Neutral: the library knows no one's sex, spouses are persons A and B.
    case 0: return QStringLiteral("für Person A");
    case 1: return QStringLiteral("für Person B");
    case 2: return QStringLiteral(" von Person A ");
    case 3: return QStringLiteral(" von Person B ");
    case 4: return QStringLiteral("Versorgungsbezüge und Renten");
    case 5: return QStringLiteral("Versorgungsbezüge");
    case 7: return QStringLiteral("- für die Haushaltshilfe keine Sozialversicherungsbeiträge gezahlt wurden") + lfcr;
    case 8: return QStringLiteral("- Sie nicht eingetragen haben, in welchem Zeitraum die Hilfe bezahlt wurde") + lfcr;
    case 9:
        return QStringLiteral(", weil die Berücksichtigungszeit dann endet.") + lfcr
               + QStringLiteral("Sie wurde um %1 Wehr-/Zivildienstmonate über die Vollendung des 27. "
                                "Lebensjahres hinaus verlängert")
                     .arg(a);
    case 10: return QStringLiteral(", weil es das 27. Lebensjahr vollendet hatte.");
    case 11: return QStringLiteral("die Summe der Einkünfte");
    case 12: return QStringLiteral("den Gesamtbetrag der Einkünfte");
    case 13: return QStringLiteral("Die eingegebene Religionsgemeinschaft erhebt");
    case 14: return amountLine("      Unterhaltsleistungen   %1 ");
    case 15: return amountLine("      Renten/dauernde Lasten %1 ");
    case 16: return amountLine("      Ausbildungskosten      %1 ");
    case 17: return amountLine("      Kirchensteuern         %1 ");
    case 18: return amountLine("      Steuerberatungskosten  %1 ");
    case 19: return amountLine("      Spenden                %1 ");
    case 20:
        return lfcr + QStringLiteral("      Schulgeld (%1 %)       %2 ").arg(a, 2).arg(b) + EuroSymbol();
    case 21: return QStringLiteral(" nicht ");
    case 22: return QStringLiteral("Kinderfreibetrag");
    case 23: return QStringLiteral("und");
    case 24: return QStringLiteral("Betreuungsfreibetrag");
    default: return QString();
    }
}

} // namespace px::taxcalc
