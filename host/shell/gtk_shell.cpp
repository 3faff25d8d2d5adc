// The WebKitGTK backend of the window.

#include "commands/update_commands.hpp"
#include "platform/system_label.hpp"
#include "shell/bundle_file.hpp"
#include "shell/page_bridge.hpp"
#include "shell/shell.hpp"
#include "shell/webkit_bridge_script.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <array>
#include <charconv>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace keldra_gymora {
namespace {

// Anything that touches the window runs on the GTK main thread; other threads hand work over here.
void run_on_ui_thread(std::function<void()> task) {
  // The task is moved to the heap because GLib passes only a pointer; the destroy callback deletes
  // it after the idle source is removed.
  auto* boxed = new std::function<void()>(std::move(task));
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        // Runs the task once and removes the source, which then triggers the destroy callback.
        return G_SOURCE_REMOVE;
      },
      boxed, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

// "2.1.0" -> {2, 1, 0}; missing parts are 0.
std::array<guint64, 3> version_numbers(std::string_view version) {
  // Starts at zero, and std::from_chars leaves a part untouched when it fails, so "2" gives {2, 0,
  // 0} and "v2" gives {0, 0, 0}.
  std::array<guint64, 3> out{};
  for (auto& part : out) {
    // Tracing "2.1.0": it reads 2 and stops at '.', the dot is skipped, then 1 is read, then 0; at
    // the end of the text the loop breaks because no '.' follows.
    const auto [end, ec] = std::from_chars(version.data(), version.data() + version.size(), part);
    if (ec != std::errc()) break;
    version.remove_prefix(static_cast<std::size_t>(end - version.data()));
    if (!version.starts_with('.')) break;
    version.remove_prefix(1);
  }
  return out;
}

// Owns one web view for the life of run(); the WebKit callbacks get this object as their user
// data, so it must outlive the context it registers them on.
class GtkShell final : public Shell {
 public:
  GtkShell(ShellSettings settings, const CommandTable& table)
      : settings_(std::move(settings)), bridge_(table, run_on_ui_thread) {}

  std::optional<std::string> run() override {
    // Without a display, the failure is returned as the reason instead of starting the window.
    if (!gtk_init_check(nullptr, nullptr)) return std::string("aucun affichage graphique disponible");

    WebKitWebContext* context = make_context();
    WebKitUserContentManager* content = make_content_manager();
    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                         content, "is-controlled-by-automation", settings_.automation, nullptr));
    // The view keeps its own reference to the content manager as a construction property, so this
    // one is released here.
    g_object_unref(content);

    GtkWidget* window = make_window();
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view_));
    // The page (or a WebDriver session ending) asks to close: the window goes, and with it the loop.
    g_signal_connect_swapped(view_, "close", G_CALLBACK(gtk_widget_destroy), window);
    // Destroying the window ends gtk_main, so run() continues to its cleanup.
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

    // The root path of the app origin, which bundle_file answers with the entry document.
    webkit_web_view_load_uri(view_, (std::string(kAppOrigin) + "/").c_str());
    gtk_widget_show_all(window);
    gtk_main();
    // No installer may start with no window to follow it, and the program must not wait for it.
    stop_updates_on_window_close();
    // Cleared so that a message arriving after the loop finds no view and is refused by
    // on_message.
    view_ = nullptr;
    // Released only after the loop, because the scheme handler and automation signal hold this
    // object as their data.
    g_object_unref(context);
    return std::nullopt;
  }

 private:
  WebKitWebContext* make_context() {
    // The profile folder is the base for web data, with the cache in its "cache" subfolder.
    const std::string data = settings_.profile_folder.string();
    const std::string cache = (settings_.profile_folder / "cache").string();
    WebKitWebsiteDataManager* data_manager = webkit_website_data_manager_new(
        "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr);
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data_manager);
    // The context holds the data manager, so the local reference is dropped.
    g_object_unref(data_manager);

    const std::string scheme(kAppScheme);
    // No destroy notify: the shell must stay alive while the context can call serve.
    webkit_web_context_register_uri_scheme(context, scheme.c_str(), &GtkShell::serve, this, nullptr);
    // Marked as secure so that pages served from the app scheme count as a secure origin for
    // WebKit.
    webkit_security_manager_register_uri_scheme_as_secure(webkit_web_context_get_security_manager(context),
                                                          scheme.c_str());
    if (settings_.automation) {
      webkit_web_context_set_automation_allowed(context, TRUE);
      // Only in automation mode, so that a WebDriver session gets the application's name and
      // version and is given the existing view.
      g_signal_connect(context, "automation-started", G_CALLBACK(&GtkShell::on_automation_started), this);
    }
    return context;
  }

  WebKitUserContentManager* make_content_manager() {
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    // Only the application's own top-level documents get the bridge; see webkit_bridge_script.hpp.
    const std::string own_documents = std::string(kAppOrigin) + "/*";
    // A null-terminated allow list with one pattern covering every document under the app origin.
    const char* const allow_list[] = {own_documents.c_str(), nullptr};
    const std::string world(kWebkitBridgeWorld);

    // The page script runs in the page's own world, where page code can call its invoke function.
    const std::string page_script = webkit_page_script(platform::kSystemLabel);
    WebKitUserScript* page = webkit_user_script_new(page_script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list, nullptr);
    webkit_user_content_manager_add_script(content, page);
    webkit_user_script_unref(page);

    const std::string relay_script(kWebkitRelayScript);
    // The relay runs in the isolated bridge world, the only world in which the message handler is
    // registered.
    WebKitUserScript* relay = webkit_user_script_new_for_world(
        relay_script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
        world.c_str(), allow_list, nullptr);
    webkit_user_content_manager_add_script(content, relay);
    webkit_user_script_unref(relay);

    const std::string handler(kWebkitMessageHandler);
    // The detailed signal is connected before the handler is registered, so no message can arrive
    // without a listener.
    g_signal_connect(content, ("script-message-with-reply-received::" + handler).c_str(),
                     G_CALLBACK(&GtkShell::on_message), this);
    // Registered with reply support in the bridge world, so each postMessage from the relay gets a
    // promise that on_message settles.
    webkit_user_content_manager_register_script_message_handler_with_reply(content, handler.c_str(), world.c_str());
    return content;
  }

  GtkWidget* make_window() {
    const WindowSettings& w = settings_.identity.window;
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), std::string(w.title).c_str());
    gtk_window_set_role(GTK_WINDOW(window), std::string(w.label).c_str());
    gtk_window_set_default_size(GTK_WINDOW(window), w.width, w.height);
    GdkGeometry hints{};
    hints.min_width = w.min_width;
    hints.min_height = w.min_height;
    // Only the minimum size is hinted; the default size comes from the identity's window settings.
    gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &hints, GDK_HINT_MIN_SIZE);
    set_icon(GTK_WINDOW(window));
    return window;
  }

  // The bundle's favicon as the window icon; a system without an SVG loader keeps the default one.
  static void set_icon(GtkWindow* window) {
    const assets::Asset* icon = assets::find("favicon.svg");
    if (icon == nullptr) return;
    // The SVG bytes go through a pixbuf loader; if the write fails, the loader is still closed
    // before it is released.
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    if (gdk_pixbuf_loader_write(loader, icon->bytes.data(), icon->bytes.size(), nullptr) &&
        gdk_pixbuf_loader_close(loader, nullptr)) {
      // Whether the write succeeds or not, the loader is released once below.
      if (GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader)) gtk_window_set_icon(window, pixbuf);
    } else {
      gdk_pixbuf_loader_close(loader, nullptr);
    }
    g_object_unref(loader);
  }

  // Answers every app-scheme request from the embedded bundle, with status 200, the file's content
  // type and the policy header; a request fails with "not found" only when bundle_file finds no
  // file, that is, when the entry document is missing.
  static void serve(WebKitURISchemeRequest* request, gpointer data) {
    auto* self = static_cast<GtkShell*>(data);
    const assets::Asset* file = bundle_file(webkit_uri_scheme_request_get_path(request));
    if (file == nullptr) {
      GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "interface absente du programme");
      webkit_uri_scheme_request_finish_error(request, error);
      g_error_free(error);
      return;
    }
    // The embedded bytes live as long as the program: the stream only borrows them.
    GInputStream* stream = g_memory_input_stream_new_from_data(file->bytes.data(),
                                                               static_cast<gssize>(file->bytes.size()), nullptr);
    // The length given is the file's full byte count, matching the memory stream.
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(file->bytes.size()));
    webkit_uri_scheme_response_set_status(response, 200, nullptr);
    webkit_uri_scheme_response_set_content_type(response, std::string(file->content_type).c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    // Each response carries the policy from the settings, so every document and script of the
    // scheme is under it.
    soup_message_headers_append(headers, "Content-Security-Policy", self->settings_.content_security_policy.c_str());
    soup_message_headers_append(headers, "Content-Type", std::string(file->content_type).c_str());
    webkit_uri_scheme_response_set_http_headers(response, headers);
    webkit_uri_scheme_request_finish_with_response(request, response);
    // The request holds what it needs once finished, so both local references are dropped.
    g_object_unref(response);
    g_object_unref(stream);
  }

  // Returning TRUE tells WebKit that the reply will be given, possibly after this signal returns;
  // every refused case answers with an error first, so the page's promise always settles.
  static gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                             gpointer data) {
    auto* self = static_cast<GtkShell*>(data);
    // Only the relay of the application's own top-level document can post here; a top frame that
    // has since left the application's origin is refused all the same.
    const char* uri = self->view_ ? webkit_web_view_get_uri(self->view_) : nullptr;
    const std::string own_prefix = std::string(kAppOrigin) + "/";
    // The check is on the view's current top-level address, so a message sent while the top frame
    // shows a foreign page is refused even though the relay posted it.
    if (uri == nullptr || !std::string_view(uri).starts_with(own_prefix)) {
      webkit_script_message_reply_return_error_message(reply, "Appel refusé : page étrangère à l'application");
      return TRUE;
    }
    if (!jsc_value_is_string(value)) {
      webkit_script_message_reply_return_error_message(reply, "Requête illisible : texte attendu");
      return TRUE;
    }
    char* text = jsc_value_to_string(value);
    std::string request(text);
    g_free(text);

    // The reply outlives this signal when the command runs on the task pool.
    auto context = std::shared_ptr<JSCContext>(JSC_CONTEXT(g_object_ref(jsc_value_get_context(value))),
                                               [](JSCContext* c) { g_object_unref(c); });
    // The JS context and the reply are held by shared pointers so that the answer callback, a
    // copyable std::function, keeps both alive until PageBridge calls it, on the UI thread.
    auto pending = std::shared_ptr<WebKitScriptMessageReply>(webkit_script_message_reply_ref(reply),
                                                             webkit_script_message_reply_unref);
    self->bridge_.handle(request, [context, pending](std::string answer) {
      JSCValue* result = jsc_value_new_string(context.get(), answer.c_str());
      webkit_script_message_reply_return_value(pending.get(), result);
      g_object_unref(result);
    });
    return TRUE;
  }

  // Tells the WebDriver session which application it drives, with its version split into three
  // numbers, then hands it the view on request.
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
    auto* self = static_cast<GtkShell*>(data);
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, std::string(self->settings_.identity.product_name).c_str());
    const auto [major, minor, micro] = version_numbers(self->settings_.identity.version);
    webkit_application_info_set_version(info, major, minor, micro);
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(&GtkShell::on_create_web_view), self);
  }

  // The session drives the application's own view, once; it gets no other window.
  static WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer data) {
    auto* self = static_cast<GtkShell*>(data);
    // A second request for a view gets none, so a session cannot open more windows.
    if (self->view_handed_) return nullptr;
    self->view_handed_ = true;
    return self->view_;
  }

  ShellSettings settings_;
  PageBridge bridge_;
  WebKitWebView* view_ = nullptr;
  // Set after the first create-web-view, so the single view is handed out only once.
  bool view_handed_ = false;
};

}  // namespace

// On this platform the window backend is the WebKitGTK shell.
std::unique_ptr<Shell> make_shell(ShellSettings settings, const CommandTable& table) {
  return std::make_unique<GtkShell>(std::move(settings), table);
}

}  // namespace keldra_gymora
