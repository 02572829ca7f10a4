#pragma once
// The loan calculators' check boxes, date edits and lists bound to a field of the window's working
// copy: a change writes the field, runs what follows from it (a coupling or a date rule) and
// refreshes the window; the window's refresh writes every field back while `schreibt` is set.
#include "base/NumberDate.h"
#include "controls/inputs/FltInput.h"
#include "financing/calculators/uFinanzHelfer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace px {

template <class Block>
class TKopieFelder {
public:
    TKopieFelder(QWidget* fenster, std::function<Block&()> kopie, std::function<void()> anzeigen, const bool& schreibt,
                 std::vector<std::function<void()>>& anzeige)
        : m_fenster(fenster), m_kopie(std::move(kopie)), m_anzeigen(std::move(anzeigen)), m_schreibt(schreibt), m_anzeige(anzeige)
    {
    }

    // An emptied field counts as 0; a text that is no number keeps the previous value.
    static std::optional<double> Lesen(const QString& text)
    {
        QString t = text.trimmed();
        if (t.endsWith(QLatin1Char('%')))
            t = t.chopped(1).trimmed();
        if (t.isEmpty())
            return 0.0;
        try {
            return StrToFloatClean(t);
        } catch (const std::invalid_argument&) {
            return std::nullopt;
        }
    }

    controls::TFloatEdit* Zahl(const QString& name, int vorkomma, int nachkomma, double Block::*feld, std::function<void()> danach)
    {
        auto* e = new controls::TFloatEdit(m_fenster);
        e->setObjectName(name);
        e->SetVorkomma(vorkomma);
        e->SetNachkomma(nachkomma);
        e->SetNegativ(false);
        QObject::connect(e, &QLineEdit::textChanged, m_fenster, [this, e, feld, danach] {
            if (m_schreibt)
                return;
            const std::optional<double> w = Lesen(e->text());
            if (!w)
                return;
            m_kopie().*feld = *w;
            if (danach)
                danach();
            m_anzeigen();
        });
        m_anzeige.push_back([this, e, feld, nachkomma] {
            if (!e->hasFocus())
                e->setText(germanLocale().toString(m_kopie().*feld, 'f', nachkomma));
        });
        return e;
    }

    QCheckBox* Box(const QString& name, const QString& caption, bool Block::*feld, std::function<void()> danach)
    {
        auto* c = new QCheckBox(caption, m_fenster);
        c->setObjectName(name);
        QObject::connect(c, &QCheckBox::clicked, m_fenster, [this, c, feld, danach] {
            m_kopie().*feld = c->isChecked();
            if (danach)
                danach();
            m_anzeigen();
        });
        m_anzeige.push_back([this, c, feld] { c->setChecked(m_kopie().*feld); });
        return c;
    }

    // Without a field the edit is only made (its window reads and writes it itself).
    QDateEdit* Datum(const QString& name, double Block::*feld, std::function<void()> danach)
    {
        auto* d = new QDateEdit(m_fenster);
        d->setObjectName(name);
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        if (!feld)
            return d;
        QObject::connect(d, &QDateEdit::dateChanged, m_fenster, [this, d, feld, danach] {
            if (m_schreibt)
                return;
            m_kopie().*feld = toDayNumber(d->date());
            if (danach)
                danach();
            m_anzeigen();
        });
        m_anzeige.push_back([this, d, feld] { d->setDate(m_kopie().*feld > 0 ? dateFromDayNumber(m_kopie().*feld) : QDate()); });
        return d;
    }

    QComboBox* Liste(const QString& name, const QStringList& items, std::uint8_t Block::*feld, std::function<void()> danach)
    {
        auto* c = new QComboBox(m_fenster);
        c->setObjectName(name);
        c->addItems(items);
        QObject::connect(c, &QComboBox::activated, m_fenster, [this, c, feld, danach] {
            m_kopie().*feld = static_cast<std::uint8_t>(std::max(0, c->currentIndex()));
            if (danach)
                danach();
            m_anzeigen();
        });
        m_anzeige.push_back([this, c, feld] { c->setCurrentIndex(m_kopie().*feld); });
        return c;
    }

private:
    QWidget* m_fenster;
    std::function<Block&()> m_kopie;
    std::function<void()> m_anzeigen;
    const bool& m_schreibt;
    std::vector<std::function<void()>>& m_anzeige;
};

} // namespace px
