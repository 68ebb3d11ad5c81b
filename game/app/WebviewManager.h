#pragma once
#include "engine/scene/Layer.h"

// The timed web notice page. Its two stored values alternate a flag at
// every title entry and keep the time from which the page may show, so the
// page shows at most on every second entry and only 40 hours after the
// entry that armed it.
class WebviewManager : public eng::Layer {
public:
    // The one instance, made on first use and never freed.
    static WebviewManager* get_instance();
    ~WebviewManager() override;

    // Called at every title entry with the title scene (nothing is added to
    // it; the Java side shows the page).
    void LoadWebview(void* parent);

    static WebviewManager* instance;

private:
    WebviewManager() = default;
};
