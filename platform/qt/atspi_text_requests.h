#pragma once
// Qt's bridge to the accessibility bus answers the text requests of assistive
// programs through each widget's text interface; this one answers the piece
// requests (text at, before and after an offset, and GetStringAtOffset, which
// the bridge does not know) from the text itself, for every object of the
// program, and passes everything else on to the bridge.

#include <QAccessible>
#include <QString>

namespace naipera::platform::qt {

// Takes over the bridge's object tree once the bridge is on the bus, now or
// when a screen reader turns accessibility on later. Safe to call more than
// once. It finds the tree by the connection name and path that Qt 6's bridge
// uses; where it finds none, Qt's own answers stay.
void answerTextRequestsOnBus();

// The piece of text that a piece request asks for, as (text, start, end); false
// when the member is not a piece request or its kind is unknown.
struct PieceRequest {
  QString member;  // GetTextAtOffset, GetTextBeforeOffset, GetTextAfterOffset, GetStringAtOffset
  int offset;
  unsigned kind;   // a boundary type, or a granularity for GetStringAtOffset
};
bool answerPieceRequest(const QString& text, const PieceRequest& request, QString* piece, int* start, int* end);

}  // namespace naipera::platform::qt
