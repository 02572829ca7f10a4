#include "controls/startpage/uTPXPanel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace px::controls {

namespace {

QColor ToQColor(PxColor c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QLabel* MakePicture(QWidget* parent, QObject* filter)
{
    auto* l = new QLabel(parent);
    l->setVisible(false);
    l->setCursor(Qt::PointingHandCursor);
    l->installEventFilter(filter);
    return l;
}

} // namespace

QString ElideHeader(const QString& text, const QFontMetrics& fm, int maxWidth)
{
    if (fm.horizontalAdvance(text) <= maxWidth)
        return text;
    QString t = text;
    const QString dots = QStringLiteral("...");
    while (!t.isEmpty() && fm.horizontalAdvance(t + dots) > maxWidth)
        t.chop(1);
    return t + dots;
}

TPXPanel::TPXPanel(QWidget* parent) : QFrame(parent)
{
    setVisible(false);
    ColorInnen = faColor(QStringLiteral("fa_SchaltzentralePanel"));
    RandColor1 = ColorInnen;
    ImageEnd = MakePicture(this, this);
    ImageOpenClose = MakePicture(this, this);
    ImageOpenClose->setToolTip(QStringLiteral("Block zuklappen"));
    ImageConfig = MakePicture(this, this);
    LabelHeader1 = new QLabel(this);
    LabelHeader1->setAttribute(Qt::WA_TranslucentBackground);
    LabelHeader1->move(20, 12);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    f.setBold(true);
    LabelHeader1->setFont(f);
    QPalette pal = LabelHeader1->palette();
    pal.setColor(QPalette::WindowText, ToQColor(faColor(QStringLiteral("fa_SchaltzentraleTPXPanelFont"))));
    LabelHeader1->setPalette(pal);
}

TPXPanel::~TPXPanel() = default;

void TPXPanel::SetImagesControl(const QList<QPixmap>& images)
{
    m_images = images;
    if (m_images.size() < 4)
        return;
    ImageEnd->setFixedSize(m_images[0].size());
    ImageEnd->setToolTip(QStringLiteral("Block ausblenden"));
    ImageEnd->setPixmap(m_images[0]);
    ImageOpenClose->setFixedSize(m_images[1].size());
    ImageConfig->setFixedSize(m_images[3].size());
    ImageConfig->setToolTip(QStringLiteral("Einstellungen"));
    ImageConfig->setPixmap(m_images[3]);
    PlacePictures();
}

void TPXPanel::SetLabelHeader(const QString& text)
{
    m_labelHeader = text;
    UpdateHeaderText();
}

QString TPXPanel::ShownHeader() const
{
    return LabelHeader1->text();
}

void TPXPanel::UpdateHeaderText()
{
    if (width() == 0) {
        LabelHeader1->setText(m_labelHeader);
    } else {
        LabelHeader1->setText(ElideHeader(m_labelHeader, QFontMetrics(LabelHeader1->font()), width() - 130));
    }
    LabelHeader1->adjustSize();
}

void TPXPanel::PlacePictures()
{
    if (m_images.size() < 4)
        return;
    const int x = width() - Rand;
    const int top = Rand + 3;
    ImageEnd->move(x - 25, top);
    ImageEnd->setVisible(EndVisible);
    ImageOpenClose->move(x - 45, top);
    ImageOpenClose->setPixmap(m_images[PanelOpen ? 1 : 2]);
    ImageOpenClose->setVisible(OpenCloseVisible);
    const int nextTo = OpenCloseVisible ? x - 45 : x - 25;
    ImageConfig->move(nextTo - 20, top);
    ImageConfig->setVisible(ConfigVisible);
}

void TPXPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r(QPoint(Rand, Rand), QPoint(width() - Rand - 5, height() - Rand));
    p.fillRect(r, ToQColor(ColorInnen));
    const QColor rand = ToQColor(RandColor1);
    p.fillRect(QRect(r.topLeft(), QPoint(r.right(), 30)), rand);
    // Two pixels of border on every side.
    p.setPen(QPen(rand, 1));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.drawRect(r.adjusted(1, 1, -2, -2));
    // The area right of the frame shows the background.
    p.fillRect(QRect(QPoint(width() - 14, 9), QPoint(width(), 45)), palette().color(backgroundRole()));
    p.fillRect(QRect(QPoint(width() - Rand - 4, 0), QPoint(width(), height())), palette().color(backgroundRole()));
}

void TPXPanel::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    if (width() != 0)
        UpdateHeaderText();
    PlacePictures();
}

void TPXPanel::mousePressEvent(QMouseEvent* e)
{
    // The wheel should reach the start page's scroll area.
    if (parentWidget())
        parentWidget()->setFocus();
    QFrame::mousePressEvent(e);
}

bool TPXPanel::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease) {
        if (o == ImageEnd) {
            HideClick();
            return true;
        }
        if (o == ImageOpenClose) {
            OpenCloseClick();
            return true;
        }
        if (o == ImageConfig) {
            ConfigClick();
            return true;
        }
    }
    return QFrame::eventFilter(o, e);
}

void TPXPanel::HideClick()
{
    if (OnHide)
        OnHide(this);
}

void TPXPanel::OpenCloseClick()
{
    Toggled = true;
    PanelOpen = !PanelOpen;
    if (InnerPanel) {
        if (PanelOpen) {
            InnerPanel->resize(InnerPanel->width(), SavedInnerHeight);
            ImageOpenClose->setToolTip(QStringLiteral("Block zuklappen"));
            if (SettingsCallback)
                SettingsCallback(-1, nullptr);
        } else {
            SavedInnerHeight = InnerPanel->height();
            InnerPanel->resize(InnerPanel->width(), 0);
            ImageOpenClose->setToolTip(QStringLiteral("Block aufklappen"));
            if (SettingsCallback)
                SettingsCallback(-2, nullptr);
        }
    }
    PlacePictures();
    if (OnToggled)
        OnToggled(this);
}

void TPXPanel::ConfigClick()
{
    switch (aType) {
    case 10:
        if (SettingsCallback)
            SettingsCallback(0, nullptr);
        return;
    case 2:
        if (SettingsCallback)
            SettingsCallback(BerichtID, ImageConfig);
        return;
    case 5:
    case 6:
        if (SettingsCallback)
            SettingsCallback(0, ImageConfig);
        return;
    default:
        if (OnCustomize)
            OnCustomize(this);
    }
}

} // namespace px::controls
