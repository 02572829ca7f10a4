#include "taxview/ui/uSteuerStyle.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

namespace px::taxview {

namespace {

QString Rgb(const QColor& c)
{
    return c.name();
}

} // namespace

QFont SteuerFont()
{
    QFont f;
    // Tahoma where installed, else the metric-compatible Liberation/DejaVu faces.
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    f.setPointSize(8);
    return f;
}

QPalette SteuerPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, farbe::Hintergrund);
    p.setColor(QPalette::WindowText, farbe::Text);
    p.setColor(QPalette::Text, farbe::Text);
    p.setColor(QPalette::ButtonText, farbe::Text);
    p.setColor(QPalette::Highlight, farbe::Markierung);
    p.setColor(QPalette::AlternateBase, farbe::GitterWechsel);
    p.setColor(QPalette::Disabled, QPalette::Base, farbe::Hintergrund);
    p.setColor(QPalette::Disabled, QPalette::Text, farbe::Text);
    return p;
}

QString SteuerStyleSheet()
{
    return QStringLiteral(
               "QDialog, QFrame#SteuerSeite { background: %1; }"
               "QLineEdit, QAbstractSpinBox, QComboBox, QDateEdit { border: 1px solid %3; color: %4; }"
               "QLineEdit:focus, QAbstractSpinBox:focus, QComboBox:focus, QDateEdit:focus { background: %2; }"
               "QLineEdit:disabled, QAbstractSpinBox:disabled, QComboBox:disabled { background: %1; color: %4; }"
               "QPushButton { border: 1px solid %3; padding: 3px 10px; background: palette(button); }"
               "QPushButton:hover { border-color: %6; }"
               "QPushButton:focus { border-color: %5; }"
               "QGroupBox { border: 1px solid %3; margin-top: 8px; background: %1; }"
               "QCheckBox::indicator, QRadioButton::indicator { border: 1px solid %7; background: white; }"
               "QCheckBox::indicator:checked, QRadioButton::indicator:checked { background: %5; }"
               "QHeaderView::section { background: %8; color: white; }"
               "QAbstractItemView { background: %1; alternate-background-color: %9; selection-color: %4; }"
               "QFrame[tag=\"1\"] { border: 1px solid %3; }")
        .arg(Rgb(farbe::Hintergrund), Rgb(farbe::Fokus), Rgb(farbe::Rahmen), Rgb(farbe::Text), Rgb(farbe::Markierung),
             Rgb(farbe::HotTrack), Rgb(farbe::BoxRahmen), Rgb(farbe::GitterKopf), Rgb(farbe::GitterWechsel));
}

void StyleControl(QWidget* control)
{
    if (!control)
        return;
    // A label marked 1 keeps the font of its design (titles, bold captions).
    if (qobject_cast<QLabel*>(control) && control->property("tag").toInt() != 0)
        return;
    if (auto* view = qobject_cast<QAbstractItemView*>(control))
        view->setAlternatingRowColors(true);
    QFont f = SteuerFont();
    f.setBold(control->font().bold());
    control->setFont(f);
}

void StyleForm(QWidget* form)
{
    if (!form)
        return;
    form->setPalette(SteuerPalette());
    form->setAutoFillBackground(true);
    form->setStyleSheet(SteuerStyleSheet());
    form->setFont(SteuerFont());
    for (QWidget* w : form->findChildren<QWidget*>())
        StyleControl(w);
}

void StyleFrame(QWidget* page)
{
    if (!page)
        return;
    page->setFont(SteuerFont());
    if (page->autoFillBackground()) {
        QPalette p = page->palette();
        p.setColor(QPalette::Window, farbe::Hintergrund);
        page->setPalette(p);
    }
    for (QWidget* w : page->findChildren<QWidget*>())
        StyleControl(w);
}

void SetFocusColor(QWidget* edit)
{
    if (qobject_cast<QLineEdit*>(edit) || qobject_cast<QAbstractSpinBox*>(edit)) {
        QPalette p = edit->palette();
        p.setColor(QPalette::Base, farbe::Fokus);
        edit->setPalette(p);
    }
}

void SetNormalColor(QWidget* edit)
{
    if (qobject_cast<QLineEdit*>(edit) || qobject_cast<QAbstractSpinBox*>(edit)) {
        QPalette p = edit->palette();
        p.setColor(QPalette::Base, Qt::white);
        edit->setPalette(p);
    }
}

} // namespace px::taxview
