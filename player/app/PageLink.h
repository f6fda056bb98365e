#pragma once

class ChatService;
class ControllerLink;
class PageRuntime;

// Shows the controller link on the page: report lines reach the named
// objects, code from the controller runs as the page's own actions do, the
// cached report follows every page load, and keep-alive answers and the
// link's ups and downs show on the page's status objects and raise its
// online and offline events.
void connectLinkToPage(ControllerLink &link, PageRuntime &runtime);

// The same for the chat relay: its reports are applied as the link's are,
// and its ups and downs raise the page's online and offline events.
void connectChatToPage(ChatService &chat, ControllerLink &link, PageRuntime &runtime);
