/*
 * Runs a local shop for the registered products and reports every outcome through the listener,
 * with all progress kept in one shared State. Initialize queues TryInitialize, which builds the
 * controller from the configuration, prices and listings, then hands over purchases the ledger
 * still holds as pending. InitiatePurchase accepts one purchase at a time and gets its answer from
 * the dialog or from a queued automatic reply. Both ways end in FinishPurchase, which saves a
 * confirmed purchase before Deliver offers it to the game.
 */
#include "engine/platform/in_app_store.h"

#include <cstdlib>
#include <optional>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/reset.h"
#include "engine/core/world.h"
#include "engine/platform/network.h"
#include "engine/platform/platform_queue.h"
#include "engine/platform/service_overlay.h"
#include "engine/platform/state_file.h"
#include "engine/storage/json_file.h"

namespace engine {
namespace {

using json = nlohmann::ordered_json;
constexpr const char* kFileName = "store.json";
constexpr double kOfflineRetrySeconds = 2;

// Everything the store changes at run time sits here, so Reset can clear it by assigning a fresh
// State. There is no lock: public calls and queued callbacks have to run on the same thread.
struct State {
    std::optional<InAppStore::Settings> settings;
    std::shared_ptr<InAppStore::Listener> listener;
    InAppStore::Configuration config;
    std::optional<InAppStore::Controller> controller;
    InAppStore::Extensions extensions;
    unsigned generation = 0;  ///< bumped by Initialize and Reset: older answers are dropped
    bool purchasing = false;
    // Meaningful only while purchasing is true. FinishPurchase takes the product from here, since
    // the answers themselves carry no id.
    std::string purchasingId;
    ServiceOverlay dialog;
    std::vector<InAppStore::LedgerEntry> ledger;
    // At least 1, and saved along with the entries so that numbering carries on after a restart.
    int nextTransaction = 1;
    // Path the ledger in memory was read from; when the state file's path changes, LoadLedger
    // notices the difference and reads again.
    std::string loadedFrom;
    bool loaded = false;
};

State& S() {
    static State s;
    return s;
}

// Starts from the defaults and changes at most one of them by HILLVEX_STORE. An unset and an empty
// variable both leave Answer::Ask. Values are compared exactly, so "Confirm" with a capital only
// brings the warning.
InAppStore::Settings FromEnvironment() {
    InAppStore::Settings s;
    const char* env = std::getenv("HILLVEX_STORE");
    const std::string v = env ? env : "";
    if (v == "unavailable")
        s.available = false;
    else if (v == "confirm")
        s.answer = InAppStore::Answer::Confirm;
    else if (v == "cancel")
        s.answer = InAppStore::Answer::Cancel;
    else if (v == "decline")
        s.answer = InAppStore::Answer::Decline;
    else if (!v.empty())
        Log::Warning("HILLVEX_STORE: unknown value '" + v +
                     "' (unavailable, confirm, cancel, decline); ignored");
    s.listings = InAppStore::ReadListings(Application::AssetPath(InAppStore::kListingFile));
    return s;
}

// Reads the ledger once per path and returns at once after that, so it can stand before any use of
// s.ledger. With neither key in the file the ledger is empty and numbering starts at 1.
void LoadLedger() {
    State& s = S();
    const std::string path = StateFile::PathOf(kFileName);
    if (s.loaded && s.loadedFrom == path) return;
    s.loaded = true;
    s.loadedFrom = path;
    s.ledger.clear();
    s.nextTransaction = 1;
    json j;
    StateFile::Load(kFileName, j);
    // A stored 0 or -3 is raised to 1; a missing or non-integer value keeps the 1 set above.
    if (j.contains("nextTransaction") && j["nextTransaction"].is_number_integer())
        s.nextTransaction = std::max(1, j["nextTransaction"].get<int>());
    if (j.contains("purchases") && j["purchases"].is_array())
        for (const json& p : j["purchases"]) {
            // The types are checked first because get<std::string>() throws on anything but a
            // string. A bad entry costs only itself, not the rest of the list.
            if (!p.is_object() || !p.contains("transactionId") || !p["transactionId"].is_string() ||
                !p.contains("productId") || !p["productId"].is_string()) {
                Log::Warning("store ledger: an entry that is not a purchase was skipped");
                continue;
            }
            // Only a boolean true counts as complete. A missing or mistyped flag reads as pending,
            // so the purchase is offered to the game again.
            s.ledger.push_back({p["transactionId"].get<std::string>(),
                                p["productId"].get<std::string>(),
                                p.contains("complete") && p["complete"].is_boolean() &&
                                    p["complete"].get<bool>()});
        }
}

// Writes the whole ledger, not just the change, so the entries of the current path must already be
// in memory or the older ones would drop out of the file.
void SaveLedger() {
    State& s = S();
    json j;
    j["nextTransaction"] = s.nextTransaction;
    j["purchases"] = json::array();
    for (const auto& e : s.ledger)
        j["purchases"].push_back({{"transactionId", e.transactionId},
                                  {"productId", e.productId},
                                  {"complete", e.complete}});
    StateFile::Save(kFileName, j);
}

/// Hands a confirmed purchase to the game; marks it complete when the game says so.
void Deliver(const std::string& transactionId) {
    State& s = S();
    // With nobody to hand it to, the entry just stays pending until a later TryInitialize delivers
    // it.
    if (!s.listener || !s.controller) return;
    for (auto& e : s.ledger) {
        if (e.transactionId != transactionId || e.complete) continue;
        // A product that is no longer registered is still delivered, with only its id and
        // transaction id filled in.
        const InAppStore::Product* p = s.controller->WithID(e.productId);
        InAppStore::PurchaseEventArgs args;
        if (p) args.purchasedProduct = *p;
        args.purchasedProduct.definition.id = e.productId;
        args.purchasedProduct.transactionID = e.transactionId;
        // Copied because the handler can change the ledger and leave e dangling; nothing after the
        // call may use e.
        const std::string productId = e.productId;
        auto listener = s.listener;  // the game may re-initialise from inside
        // On Pending nothing is written: the entry stays incomplete and comes back after the next
        // initialisation.
        if (listener->ProcessPurchase(args) == InAppStore::PurchaseProcessingResult::Complete) {
            // Searched again by id, since an entry appended by the handler may have moved the
            // vector's elements.
            for (auto& again : S().ledger)
                if (again.transactionId == transactionId) again.complete = true;
            SaveLedger();
            Log::Debug("store: purchase " + transactionId + " of " + productId + " complete");
        }
        // The loop has to stop here, as its iterators may be invalid once the handler has run.
        return;
    }
}

void FinishPurchase(InAppStore::Answer answer) {
    State& s = S();
    // Without a purchase in progress an answer has no effect, so one purchase cannot be answered
    // twice.
    if (!s.purchasing) return;
    // Cleared before any callback, so the listener can start the next purchase from inside one
    // without getting ExistingPurchasePending.
    s.purchasing = false;
    const std::string id = s.purchasingId;
    const InAppStore::Product* p = s.controller ? s.controller->WithID(id) : nullptr;
    // A copy, because p points into the controller, which the listener may drop by calling
    // Initialize. An id that is not found gets a bare product marked as not available.
    InAppStore::Product product = p ? *p : InAppStore::Product{{id, id}, {}, false, ""};
    if (answer != InAppStore::Answer::Confirm) {
        Log::Debug("store: purchase of " + id +
                   (answer == InAppStore::Answer::Cancel ? " cancelled" : " declined"));
        if (s.listener)
            s.listener->OnPurchaseFailed(product,
                                         answer == InAppStore::Answer::Cancel
                                             ? InAppStore::PurchaseFailureReason::UserCancelled
                                             : InAppStore::PurchaseFailureReason::PaymentDeclined);
        return;
    }
    // Must come before the number is taken and the entry appended: loading clears the list and
    // sets nextTransaction.
    LoadLedger();
    // With nextTransaction at 7 this purchase becomes "T7", and 8 is what SaveLedger stores.
    const std::string transaction = "T" + std::to_string(s.nextTransaction++);
    s.ledger.push_back({transaction, id, false});
    SaveLedger();  // written before the game hears of it: a crash cannot lose it
    Log::Debug("store: purchase " + transaction + " of " + id + " confirmed");
    Deliver(transaction);
}

void CloseDialogAnd(InAppStore::Answer answer) {
    State& s = S();
    if (!s.dialog.IsOpen()) return;
    // Closed before the answer is passed on, so the listener finds IsDialogOpen false and a
    // repeated answer stops at the check above.
    s.dialog.Close();
    FinishPurchase(answer);
    PlatformQueue::After(0, [] { World::Get().SendAppFocus(true); });
}

// One attempt to get the store ready. It ends in OnInitializeFailed, in another attempt queued for
// later, or in a controller followed by the pending purchases.
void TryInitialize(unsigned generation) {
    State& s = S();
    // A newer Initialize or a Reset has raised the number, so this attempt, and with it its chain
    // of retries, ends silently.
    if (generation != s.generation) return;
    const InAppStore::Settings& cfg = InAppStore::settings();
    // Tested before the network, so an unavailable store reports its failure even while offline.
    if (!cfg.available) {
        Log::Debug("store: purchasing unavailable");
        if (s.listener)
            s.listener->OnInitializeFailed(
                InAppStore::InitializationFailureReason::PurchasingUnavailable);
        return;
    }
    if (!Network::IsOnline()) {
        PlatformQueue::After(kOfflineRetrySeconds, [generation] { TryInitialize(generation); });
        return;
    }
    InAppStore::Controller c;
    for (size_t i = 0; i < s.config.products.size(); ++i) {
        InAppStore::Product p;
        p.definition = s.config.products[i];
        // The price goes by registration order, and the index stops at the last entry: with the
        // six default prices the eighth product (i = 7) takes index 5, "₹ 999.00". The listing
        // below can still replace it.
        if (!cfg.prices.empty())
            p.metadata.localizedPriceString = cfg.prices[std::min(i, cfg.prices.size() - 1)];
        p.metadata.isoCurrencyCode = "INR";
        p.metadata.localizedTitle = p.definition.id;
        if (auto listed = cfg.listings.find(p.definition.id); listed != cfg.listings.end()) {
            if (!listed->second.title.empty()) p.metadata.localizedTitle = listed->second.title;
            // An empty listed price keeps the one chosen by position.
            if (!listed->second.price.empty())
                p.metadata.localizedPriceString = listed->second.price;
        }
        c.AddProduct(std::move(p));
    }
    s.controller = std::move(c);
    Log::Debug("store: ready with " + std::to_string(s.config.products.size()) + " products");
    // The local copy keeps the listener alive even if it calls Initialize or Reset from inside.
    // The call comes before the deliveries, so the game has its controller when ProcessPurchase
    // arrives.
    if (auto listener = s.listener) listener->OnInitialized(*s.controller, s.extensions);
    // Purchases confirmed but never completed (the app stopped in between) come again.
    LoadLedger();
    // Ids are gathered first because Deliver runs game code that can change the ledger during the
    // loop.
    std::vector<std::string> pending;
    for (const auto& e : S().ledger)
        if (!e.complete) pending.push_back(e.transactionId);
    for (const std::string& t : pending) Deliver(t);
}

}  // namespace

// The pointer leads into products_, so it is good only until a product is added or the controller
// is replaced.
const InAppStore::Product* InAppStore::Controller::WithID(const std::string& id) const {
    for (const Product& p : products_)
        if (p.definition.id == id) return &p;
    return nullptr;
}

void InAppStore::Controller::InitiatePurchase(const std::string& productId) {
    const Product* p = WithID(productId);
    if (p) {
        InitiatePurchase(*p);
        return;
    }
    State& s = S();
    if (s.listener)
        s.listener->OnPurchaseFailed(Product{{productId, productId}, {}, false, ""},
                                     PurchaseFailureReason::ProductUnavailable);
}

// Refusals reach the listener before this returns; an accepted purchase is answered later, through
// the queue or the dialog.
void InAppStore::Controller::InitiatePurchase(const Product& product) {
    State& s = S();
    if (s.purchasing) {
        if (s.listener)
            s.listener->OnPurchaseFailed(product, PurchaseFailureReason::ExistingPurchasePending);
        return;
    }
    // The id must be one the controller knows, but the availability flag is read from the caller's
    // own object.
    if (!WithID(product.definition.id) || !product.availableToPurchase) {
        if (s.listener)
            s.listener->OnPurchaseFailed(product, PurchaseFailureReason::ProductUnavailable);
        return;
    }
    s.purchasing = true;
    s.purchasingId = product.definition.id;
    const Answer answer = settings().answer;
    if (answer != Answer::Ask) {
        const unsigned generation = s.generation;
        PlatformQueue::After(settings().answerSeconds, [generation, answer] {
            if (generation == S().generation) FinishPurchase(answer);
        });
        return;
    }
    ServiceOverlay::Content c;
    c.title = "Confirm purchase";
    c.lines = {product.metadata.localizedTitle, product.metadata.localizedPriceString};
    c.actions = {{"StoreCancelButton", "Cancel", [] { CloseDialogAnd(Answer::Cancel); }},
                 {"StoreBuyButton", "Buy", [] { CloseDialogAnd(Answer::Confirm); }}};
    s.dialog = ServiceOverlay::Open("StorePurchaseDialog", c);
    PlatformQueue::After(0, [] { World::Get().SendAppFocus(false); });
}

// Gives listings by product id. Title and id are required, the price may be missing, and when an
// id occurs twice the later entry wins.
std::map<std::string, InAppStore::Listing> InAppStore::ReadListings(const std::string& path) {
    std::map<std::string, Listing> out;
    json j;
    if (!JsonFile::Read(path, j)) return out;  // a malformed file is logged by the reader
    if (!j.is_object() || !j.contains("products") || !j["products"].is_array()) {
        Log::Warning(path + ": no \"products\" list; the store lists its products by id");
        return out;
    }
    for (const json& p : j["products"]) {
        // Returns an empty string for a missing key, a value that is not a string or an entry that
        // is not an object, so one emptiness test below covers all three.
        auto text = [&p](const char* key) {
            return p.is_object() && p.contains(key) && p[key].is_string()
                       ? p[key].get<std::string>()
                       : std::string();
        };
        const std::string id = text("id");
        if (id.empty() || text("title").empty()) {
            Log::Warning(path + ": an entry without an id and a title was skipped");
            continue;
        }
        out[id] = {text("title"), text("price")};
    }
    return out;
}

InAppStore::Settings& InAppStore::settings() {
    // Filled on first use, so later changes to the environment count only after ResetSettings.
    if (!S().settings) S().settings = FromEnvironment();
    return *S().settings;
}

void InAppStore::ResetSettings() { S().settings = FromEnvironment(); }

void InAppStore::Initialize(std::shared_ptr<Listener> listener, const Configuration& config) {
    State& s = S();
    s.listener = std::move(listener);
    s.config = config;
    s.controller.reset();
    // Raised before the attempt is queued, so the attempt carries the new number and those queued
    // earlier no longer match.
    const unsigned generation = ++s.generation;
    PlatformQueue::After(settings().initSeconds, [generation] { TryInitialize(generation); });
}

bool InAppStore::IsInitialized() { return S().controller.has_value(); }

InAppStore::Controller* InAppStore::GetController() {
    return S().controller ? &*S().controller : nullptr;
}

bool InAppStore::IsDialogOpen() { return S().dialog.IsOpen(); }

void InAppStore::AnswerDialog(bool buy) { CloseDialogAnd(buy ? Answer::Confirm : Answer::Cancel); }

std::vector<InAppStore::LedgerEntry> InAppStore::Ledger() {
    LoadLedger();
    return S().ledger;
}

void InAppStore::Reset() {
    State& s = S();
    s.dialog.Close();
    auto settings = s.settings;
    // Carried on instead of starting from 0: after generation 3 the next is 4. If it restarted, a
    // callback still queued from an earlier run could match a new Initialize.
    const unsigned generation = s.generation + 1;
    s = State{};
    s.settings = settings;
    s.generation = generation;
}

namespace {
const engine::ResetHook kReset{"InAppStore", [] {
                                   InAppStore::Reset();
                                   InAppStore::ResetSettings();
                               }};
}  // namespace

}  // namespace engine
