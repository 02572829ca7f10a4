#include "taxcalc/uBaseHinweis.h"

#include "platform/CodePage.h"
#include "taxcalc/CalcContext.h"

#include <QSaveFile>

namespace px::taxcalc {

TBaseHinweisAdmin* TBaseHinweisAdmin::Instance(const CalcContext& context)
{
    return context.HinweisAdmin();
}

bool TBaseHinweisAdmin::AlleSpeichern(const CalcContext& context, const QString& fileName)
{
    const TBaseHinweisAdmin* admin = Instance(context);
    if (!admin)
        return false;
    QStringList lines;
    for (const auto& entry : admin->m_entries) {
        entry->AppendLines(lines);
        lines << QStringLiteral("------------------");
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    file.write(platform::encode(text, platform::CodePage::Windows1252));
    return file.commit();
}

int TBaseHinweisAdmin::HinweisMelden(const CalcContext& context, int number)
{
    TBaseHinweisAdmin* admin = Instance(context);
    return admin ? admin->MeldeHinweis(number) : 0;
}

int TBaseHinweisAdmin::HinweisMitArgumentenMelden(const CalcContext& context, int number, const THinweisArgs& args)
{
    TBaseHinweisAdmin* admin = Instance(context);
    return admin ? admin->MeldeHinweisMitArgumenten(number, args) : 0;
}

} // namespace px::taxcalc
