// SPDX-License-Identifier: MIT
#include "screenfields.h"

namespace pair {

// Walks a screen's fields in one fixed sequence and hands each to the visitor method for its kind
// of value, under a name that need not match the member's: matchCaption goes out as "match",
// errorLine as "message". The walk reads the screen and keeps nothing, so the visitor alone holds
// the result. These names are what a reader of the output looks up, so a changed name changes the
// output of the writers built on the visitor.
void forEachField(const Screen& s, FieldVisitor& v) {
    v.text("match", s.matchCaption);
    v.flag("matchAwake", s.matchEnabled);
    v.text("countButton", s.countCaption);
    v.flag("countAwake", s.countEnabled);
    v.flag("choices", s.choicesEnabled);
    v.choice("chosen", s.chosenRole, s.chosenPlay);
    v.shown("prompt", s.prompt);
    v.shown("clipboardNote", s.clipboardNote);
    v.shown("receiveCaption", s.receiveCaption);
    v.shown("takeHalf", s.takeHalf);
    v.shown("sendHalf", s.sendHalf);
    v.text("message", s.errorLine);
    v.text("player1", s.player1Score);
    v.text("player2", s.player2Score);
    v.text("round", s.round);
    v.shown("sendBox", s.sendBox);
    v.shown("receiveBox", s.receiveBox);
    v.shown("ownHalfBox", s.ownHalfBox);
    v.shown("peerHalfBox", s.peerHalfBox);
    v.flag("wideSend", s.wideSendBox);
    v.flag("wideReceive", s.wideReceiveBox);
    v.flag("busy", s.busy);
    v.move("board", s.boardPick);
    v.verdict("verdict", s.verdict);
    v.stamp("verdictStamp", s.verdictStamp);
    v.paste("pasteWanted", s.pasteWanted);
}

} // namespace pair

namespace solo {

void forEachField(const Screen& s, FieldVisitor& v) {
    v.text("playerLine", s.playerLine);
    v.text("playerMove", s.playerMove);
    v.text("computerLine", s.computerLine);
    v.text("computerMove", s.computerMove);
    v.text("round", s.round);
    v.move("pick", s.pick);
    v.verdict("verdict", s.verdict);
}

} // namespace solo
