#pragma once
// A page of the page history: one form per page class, made hidden below the history's host, whose
// panel the history docks and undocks. TDockedPage keeps that one form and does what every page does
// when the history makes, shows and removes it; BuildPageFrame lays out the panel the pages share.
//
// What a page form may declare for it (each optional):
//   static constexpr char kBarButton[] = "btn...";  the bar button pressed while the page lives
//   void PageLeaving();                             stores what the page keeps (layouts, sort orders)
//                                                   and stops its work as the page goes
#include "shell/commands/uHistory.h"
#include "shell/global/uPXForm.h"

#include <QLatin1String>
#include <QPointer>
#include <QString>
#include <functional>
#include <utility>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace px::shell {

// Presses or releases the main window's button of that object name; nothing when there is none.
void MarkBarButton(const QString& buttonName, bool down);

// Whether the history's current page has that history name.
bool IsCurrentPage(const QString& historyName);

// The page frame inside a form: the form's margin-free layout holds the panel the history docks
// (named panelName), whose column starts with the page's heading (none when heading is empty), a
// bold label four points larger named headingName. Flush: the column has no margins, the heading
// its own; Inset: the column keeps 4 pixels all round, the heading none; Spaced: the column keeps
// the style's margins, the heading none.
enum class TPageFrameStyle { Flush, Inset, Spaced };
struct TPageFrame {
    QWidget* Panel = nullptr;
    QVBoxLayout* Column = nullptr;
    QLabel* Heading = nullptr;
    // The row the heading starts, for controls beside it; only with TPageHeading::InRow.
    QHBoxLayout* HeadingRow = nullptr;
};
TPageFrame BuildPageFrame(QWidget* form, const QString& panelName, const QString& heading = QString(),
                          TPageFrameStyle style = TPageFrameStyle::Flush, const QString& headingName = QStringLiteral("LabelUeberschrift"));

// A heading that differs from the usual one; made even without a text, for pages that set it later.
struct TPageHeading {
    QString Text;
    QString Name = QStringLiteral("LabelUeberschrift"); // no object name when empty
    int Larger = 4;                                     // points above the form's font
    bool InRow = false;
};
TPageFrame BuildPageFrame(QWidget* form, const QString& panelName, const TPageHeading& heading, TPageFrameStyle style);

// Runs a step of making or removing a page; an exception is logged under context and gives false.
// A leaving that throws thus does not stop the rest of it (else the form stayed, its bar button
// pressed, with nothing that could remove it).
bool RunPageStep(const QString& context, const std::function<void()>& step) noexcept;

// Panel: the form's data member holding the panel the history docks.
template <class TForm, auto Panel>
class TDockedPage {
public:
    // The living form of the page, if any.
    static TForm* Form() { return Slot().data(); }

    // For the form's constructor and destructor.
    static void Register(TForm* form) { Slot() = form; }
    static void Unregister(TForm* form)
    {
        if (Slot() == form)
            Slot() = nullptr;
    }

    // The page's panel, making the form first where there is none.
    static QWidget* Generate()
    {
        TForm* form = DockedForm(Form(), TObjHistory::Instance().Host());
        if constexpr (requires { TForm::kBarButton; })
            MarkBarButton(QLatin1String(TForm::kBarButton), true);
        return form->*Panel;
    }

    // Generate for a page whose making may fail: the failure is logged under context, and there is
    // no panel.
    static QWidget* GenerateLogged(const QString& context)
    {
        QWidget* panel = nullptr;
        RunPageStep(context, [&panel] { panel = Generate(); });
        return panel;
    }

    // Removes the form (deleted once control is back in the event loop); false when there was none.
    // The form is no longer the page's while it leaves, so a leaving that comes back here ends at once.
    static bool Destroy()
    {
        TForm* form = Form();
        if (!form)
            return false;
        Slot() = nullptr;
        if constexpr (requires { form->PageLeaving(); })
            RunPageStep(form->objectName() + QStringLiteral(".destroyForm"), [form] { form->PageLeaving(); });
        if constexpr (requires { TForm::kBarButton; })
            MarkBarButton(QLatin1String(TForm::kBarButton), false);
        form->deleteLater();
        return true;
    }

    // Shows the living form's page with these parameters; nothing without a form.
    template <class... TArgs>
    static void Show(TArgs&&... args)
    {
        if (TForm* form = Form())
            form->ShowPage(std::forward<TArgs>(args)...);
    }

    // Starts the page's history entry: the history makes it again through Generate, removes it
    // through Destroy and shows it through show (with one or two parameters). The caller sets the
    // parameters, refresh and print methods and calls AddHistory.
    template <class TShow>
    static TObjHistory& BeginEntry(const QString& name, TShow show)
    {
        TObjHistory& h = TObjHistory::Instance();
        h.SetCreateProc([](TObjHistoryElement&) { return Generate(); });
        h.SetDestroyProc([](TObjHistoryElement&) { Destroy(); });
        h.SetName(name);
        if constexpr (std::is_invocable_v<TShow, qintptr, qintptr>)
            h.SetShowProc2(std::move(show));
        else
            h.SetShowProc(std::move(show));
        return h;
    }

    // A history method (refresh, print) that calls the living form's member; nothing without a form.
    template <class TMethod>
    static THistoryMethod OnForm(TMethod method)
    {
        return [method](QObject*) {
            if (TForm* form = Form())
                std::invoke(method, form);
        };
    }

private:
    static QPointer<TForm>& Slot()
    {
        static QPointer<TForm> form;
        return form;
    }
};

} // namespace px::shell
