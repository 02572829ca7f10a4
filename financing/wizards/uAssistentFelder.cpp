#include "financing/wizards/uAssistentFelder.h"

#include "base/NumberDate.h"
#include "financing/wizards/uBausparLogik.h"

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace px {

QWidget* MitKnopf(QWidget* feld, QWidget* daneben)
{
    if (!daneben)
        return feld;
    auto* zeile = new QWidget(feld->parentWidget());
    auto* h = new QHBoxLayout(zeile);
    h->setContentsMargins(0, 0, 0, 0);
    feld->setParent(zeile);
    h->addWidget(feld, 1);
    daneben->setParent(zeile);
    h->addWidget(daneben);
    return zeile;
}

QLineEdit* TFeldBinder::Zahl(QFormLayout* f, const QString& name, const QString& caption, std::function<double()> get,
                             std::function<void(double)> set, int nachkomma, QWidget* daneben)
{
    auto* e = new QLineEdit(f->parentWidget());
    e->setObjectName(name);
    e->setAlignment(Qt::AlignRight);
    f->addRow(caption, MitKnopf(e, daneben));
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
                              std::function<void(double)> set, QWidget* daneben)
{
    auto* d = new QDateEdit(f->parentWidget());
    d->setObjectName(name);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    f->addRow(caption, MitKnopf(d, daneben));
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

TAssistentInfo::TAssistentInfo(QDialog* d, QLabel* info)
    : QObject(d)
    , m_dialog(d)
    , m_info(info)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* neu) {
        if (neu && m_dialog->isAncestorOf(neu))
            Zeigen(neu);
    });
}

void TAssistentInfo::SetSeitenHinweis(const QString& html)
{
    m_seite = html;
    Zeigen(QApplication::focusWidget());
}

QString TAssistentInfo::HinweisFuer(const QWidget* fokus) const
{
    if (!fokus || !m_dialog->isAncestorOf(fokus))
        return m_seite;
    // An edit inside a date or spin box has no tip of its own: the box's tip counts.
    for (const QWidget* w = fokus; w && w != m_dialog; w = w->parentWidget())
        if (!w->toolTip().isEmpty())
            return w->toolTip().toHtmlEscaped();
    return m_seite;
}

void TAssistentInfo::Zeigen(const QWidget* fokus)
{
    if (m_info)
        m_info->setText(HinweisFuer(fokus));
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
