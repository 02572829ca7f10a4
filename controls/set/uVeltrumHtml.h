#pragma once
// The small HTML dialect of hints, help panels and link lists (B, I, U, S, BR, P, HR, FONT, A, IND,
// IMG src="idx:n", UL, LI, SUB, SUP) turned into Qt rich text. Known tags are rebuilt from their
// checked attributes; every other character, unknown tags included, is escaped, so outside text
// inside the markup can never add markup of its own. No widgets here.
#include <QString>
#include <functional>

namespace px::controls {

// Gives the image source for "idx:n" (a file path or a data URL); empty leaves the image out.
using ImageIndexSource = std::function<QString(int index)>;

QString MiniHtmlToRichText(const QString& miniHtml, const ImageIndexSource& images = {});

// Addresses the program hands to the desktop: http, https and mailto only.
bool IsSafeExternalLink(const QString& anchor);
// Anchors that name a command of the program.
bool IsProgramCommand(const QString& anchor);

// What a click on an anchor does.
enum class AnchorRoute { OpenExternal, RaiseEvent, Ignore };
// autoShellExecute: the control may open addresses itself; builtInContent: the text comes from the
// program, not from outside (downloaded messages, user data). Commands and other anchors reach the
// form's handler only from built-in text. OpenExternal falls back to RaiseEvent when opening fails.
AnchorRoute RouteAnchor(const QString& anchor, bool autoShellExecute, bool builtInContent, bool hasHandler);

} // namespace px::controls
