#pragma once
// The line beside a dialog's busy bar that says what a send is waiting
// for, shared by every dialog that sends in the background.

class QLabel;
class QString;
class QWidget;

namespace kq {

// Hides a widget that shows only while busy; it keeps its place, so the
// dialog does not move when a send starts or ends.
void hideKeepingSpace(QWidget& widget);

// An empty line (object name "busyLabel"), hidden, keeping its space.
QLabel* makeBusyLine(QWidget* parent);
// "Sending to 192.168.1.87:9100…"
void showSendingTo(QLabel& line, const QString& target);
// "Waiting for the printer to close the connection…"
void showWaitingForClose(QLabel& line);

}  // namespace kq
