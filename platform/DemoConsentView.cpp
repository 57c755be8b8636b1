/*
 * Builds the consent card with its two buttons and passes the player's choice to the callback
 * given to Open. Each button leads to Choose, which removes the form and reports once. The latest
 * form is also remembered at file level, so that code without the pointer can reach it through
 * Current and answer it.
 */
#include "platform/DemoConsentView.h"

#include <string>
#include <utility>

#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace platform {

namespace {

// Open overwrites this and Choose does not clear it, so Current depends on the Ref yielding null
// once the form is gone.
engine::Ref<DemoConsentView> current;

engine::SceneObject* Box(const char* name, engine::SceneObject* parent, engine::Vec2 anchor, engine::Vec2 position,
                         engine::Vec2 size) {
    auto* object = engine::SceneObject::Create(name, parent);
    engine::RectTransform::Of(object)->Place(anchor, position, size);
    return object;
}

void Fill(engine::SceneObject* object, engine::Color color) { object->AddComponent<engine::Image>()->color = color; }

// Each button's label is as large as the button itself, so labels ignore presses to let them
// through to the button.
void Label(engine::SceneObject* object, const std::string& text, int size, engine::Color color) {
    auto* label = object->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
}

}  // namespace

DemoConsentView* DemoConsentView::Open(std::function<void(bool)> onAnswer) {
    engine::World& world = engine::World::Current();
    auto* root = engine::SceneObject::Create("DemoConsent");
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    engine::RectTransform::Of(root);
    Fill(root, {0, 0, 0, 0.6f});  // catches every press under the form

    auto* card = Box("Card", root, {0.5f, 0.5f}, {0, 0}, {900, 900});
    Fill(card, {0.97f, 0.97f, 0.98f, 1});
    Label(Box("Title", card, {0.5f, 1}, {0, -120}, {820, 110}), "Your privacy", 76, {0.1f, 0.12f, 0.2f, 1});
    Label(Box("Body", card, {0.5f, 0.5f}, {0, 90}, {800, 300}),
          "May we and our partners use your data to show you personalised ads?", 44, {0.25f, 0.28f, 0.36f, 1});

    auto* view = root->AddComponent<DemoConsentView>();
    // Set before Open returns, so a caller may use Choose on the result straight away.
    view->onAnswer_ = std::move(onAnswer);
    engine::Ref<DemoConsentView> self(view);
    struct Choice {
        const char* name;
        const char* text;
        float x;
        engine::Color color;
        bool granted;
    };
    // Both buttons come from one loop and differ only in name, text, side, colour and answer.
    // Their positions are 400 apart and each is 360 wide, which leaves a gap of 40.
    for (const Choice& c : {Choice{"Consent", "Consent", 200, {0.2f, 0.45f, 0.85f, 1}, true},
                            Choice{"DoNotConsent", "Do not consent", -200, {0.55f, 0.58f, 0.65f, 1}, false}}) {
        auto* button = Box(c.name, card, {0.5f, 0}, {c.x, 150}, {360, 140});
        Fill(button, c.color);
        Label(Box("Label", button, {0.5f, 0.5f}, {0, 0}, {360, 140}), c.text, 44, engine::Color::White());
        // The answer is copied into the listener because `c` refers to a temporary list that is
        // gone when the button is pressed. The Ref is checked for the same reason: the press comes
        // long after Open returns.
        button->AddComponent<engine::Button>()->onClick.AddListener([self, granted = c.granted] {
            if (DemoConsentView* v = self.get()) v->Choose(granted);
        });
    }
    world.DontDestroyOnLoad(root);
    current = view;
    return view;
}

DemoConsentView* DemoConsentView::Current() { return current.get(); }

void DemoConsentView::Choose(bool granted) {
    // Only the first answer counts, so a second press or a direct call to Choose cannot report a
    // different one.
    if (answered_) return;
    answered_ = true;
    engine::SceneObject::Destroy(gameObject());
    // The callback is called from a local, and a form opened without one simply closes.
    if (auto call = std::move(onAnswer_)) call(granted);
}

}  // namespace platform
