/*
 * Connects the chat screen to a chat server in this process. startServer has to run before the
 * screen opens, because it sets the host and port in MyDatabase; exchangeShown can then be polled
 * until the lines are there, loginSentFor and describe report on them, and close ends the visit.
 */
#include "ChatVisit.h"

#include "app/MainLayer.h"
#include "chat/ChatController.h"
#include "chat/ChatView.h"
#include "eng/Director.h"
#include "events/ChatSocket.h"
#include "net/MyDatabase.h"
#include "standin/StandInChatServer.h"

namespace chatvisit {

std::unique_ptr<testsupport::StandInChatServer> startServer() {
    auto server = std::make_unique<testsupport::StandInChatServer>();
    server->setAfterLogin(testsupport::StandInChatServer::chatLine(kGreeterName, kGreeting, 1));
    if (!server->start()) return nullptr;
    // Set only after a successful start, so a failed one leaves the chat settings as they were.
    MyDatabase::share()->setChatHost(server->host());
    MyDatabase::share()->setChatPort(std::to_string(server->port()));
    return server;
}

bool exchangeShown(MainLayer* root) {
    ChatController* chat = root->getChatController();
    if (!chat) return false;
    ChatView* all = chat->getChatView(0);
    ChatView* world = chat->getChatView(3);
    return all && world && all->lineCount() >= 2 && world->lineCount() >= 1;
}

bool loginSentFor(const testsupport::StandInChatServer& server, const std::string& sid) {
    const std::vector<std::string> lines = server.lines();
    // The server's stored line lacks the line feed that the encoded login ends with, so it is
    // added before comparing.
    return !lines.empty() && lines[0] + "\n" == SocketMessage::getInstance()->encodeLoginMessage(sid);
}

void describe(MainLayer* root, std::ostream& out) {
    ChatController* chat = root->getChatController();
    if (!chat) return;
    for (int c = 0; c < ChatController::kChannels; ++c) {
        ChatView* v = chat->getChatView(c);
        if (!v) continue;
        for (const ChatMessage& m : v->messages()) out << "chat: channel " << c << ": " << ChatView::lineText(m) << "\n";
    }
}

bool close(MainLayer* root, std::ostream& out) {
    root->goOutChatController();
    eng::Director::getInstance()->step(1);  // the connection ends on the frame after
    out << "chat: closed\n";
    return testsupport::awaitThreadsNamed("chat", 0) == 0;
}

}  // namespace chatvisit
