#include "financing/wizards/uAssistentFelder.h"

#include "base/NumberDate.h"
#include "financing/wizards/uBausparLogik.h"

#include <QDateEdit>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace px {

QLineEdit* TFeldBinder::Zahl(QFormLayout* f, const QString& name, const QString& caption, std::function<double()> get,
                             std::function<void(double)> set, int nachkomma)
{
    auto* e = new QLineEdit(f->parentWidget());
    e->setObjectName(name);
    e->setAlignment(Qt::AlignRight);
    f->addRow(caption, e);
    QObject::connect(e, &QLineEdit::textChanged, e, [this, e, set] {
        if (m_schreibt)
            return;
        set(BausparZahl(e->text()));
        m_nach();
    });
    m_anzeige.push_back([e, get, nachkomma] {
        if (!e->hasFocus())
            e->setText(germanLocale().toString(get(), 'f', nachkomma));
    });
    return e;
}

QDateEdit* TFeldBinder::Datum(QFormLayout* f, const QString& name, const QString& caption, std::function<double()> get,
                              std::function<void(double)> set)
{
    auto* d = new QDateEdit(f->parentWidget());
    d->setObjectName(name);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    f->addRow(caption, d);
    QObject::connect(d, &QDateEdit::dateChanged, d, [this, set](const QDate& v) {
        if (m_schreibt)
            return;
        // A 31st counts as the 30th of its month.
        set(toDayNumber(v.day() == 31 ? v.addDays(-1) : v));
        m_nach();
    });
    m_anzeige.push_back([d, get] { d->setDate(dateFromDayNumber(get())); });
    return d;
}

QLineEdit* TFeldBinder::Text(QFormLayout* f, const QString& name, const QString& caption, std::function<QString()> get,
                             std::function<void(const QString&)> set)
{
    auto* e = new QLineEdit(f->parentWidget());
    e->setObjectName(name);
    e->setMaxLength(50);
    f->addRow(caption, e);
    QObject::connect(e, &QLineEdit::textChanged, e, [this, set](const QString& t) {
        if (m_schreibt)
            return;
        set(t);
        m_nach();
    });
    m_anzeige.push_back([e, get] {
        if (!e->hasFocus())
            e->setText(get());
    });
    return e;
}

void TFeldBinder::Anzeigen()
{
    m_schreibt = true;
    for (const auto& a : m_anzeige)
        a();
    m_schreibt = false;
}

TAssistentKnoepfe AssistentKnoepfe(QDialog* d, QVBoxLayout* v)
{
    auto* h = new QHBoxLayout;
    TAssistentKnoepfe k{new QPushButton(QStringLiteral("&Zurück"), d), new QPushButton(QStringLiteral("&Weiter"), d),
                        new QPushButton(QStringLiteral("A&bbrechen"), d)};
    k.Weiter->setDefault(true);
    h->addStretch();
    h->addWidget(k.Zurueck);
    h->addWidget(k.Weiter);
    h->addWidget(k.Abbrechen);
    v->addLayout(h);
    QObject::connect(k.Abbrechen, &QPushButton::clicked, d, &QDialog::reject);
    return k;
}

} // namespace px
