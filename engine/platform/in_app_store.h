#pragma once
// The desktop's in-app purchase service: a local store that sells the products the game
// registers, confirms or fails purchases and keeps its ledger in "store.json" of the data
// folder.
//
//   InAppStore::Configuration config;                  // the standard module
//   config.AddProduct("coins_3000", InAppStore::ProductType::Consumable);
//   InAppStore::Initialize(listener, config);         // OnInitialized a moment later
//   controller.InitiatePurchase(product);             // the purchase dialog
//
// What the store's console lists for each product (its title and local price, shown in
// the purchase dialog and handed to the game as the product's metadata) comes from the
// assets' "store_listing.json"; a product it does not list is titled with its id.
// Initialising answers 0.2 s of real time later, or waits (trying every 2 s) while the
// network is down; HILLVEX_STORE=unavailable makes it fail. A purchase puts the store's
// dialog on screen ("StoreBuyButton" / "StoreCancelButton"; the app loses its focus while
// it shows), unless the settings answer it: HILLVEX_STORE=confirm, cancel or decline.
// A confirmed purchase is written to the ledger as pending before the game hears of it
// (ProcessPurchase) and marked complete when the game says it is; a purchase still pending
// when the app stops is handed to the game again after the next initialisation, so no
// purchase is lost. Every completion runs on the main thread.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class InAppStore {
  public:
    enum class ProductType { Consumable, NonConsumable };
    enum class InitializationFailureReason {
        PurchasingUnavailable,
        NoProductsAvailable,
        AppNotKnown
    };
    enum class PurchaseFailureReason {
        PurchasingUnavailable,
        ExistingPurchasePending,
        ProductUnavailable,
        SignatureInvalid,
        UserCancelled,
        PaymentDeclined,
        DuplicateTransaction,
        Unknown
    };
    enum class PurchaseProcessingResult { Complete, Pending };
    /// How purchases are answered: the dialog, or at once.
    enum class Answer { Ask, Confirm, Cancel, Decline };

    struct ProductDefinition {
        std::string id;
        std::string storeSpecificId;
        ProductType type = ProductType::Consumable;
    };
    struct ProductMetadata {
        std::string localizedPriceString;  ///< "₹ 80.00"
        std::string localizedTitle;
        std::string isoCurrencyCode;
        double localizedPrice = 0;
    };
    struct Product {
        ProductDefinition definition;
        ProductMetadata metadata;
        bool availableToPurchase = true;
        std::string transactionID;
    };
    struct PurchaseEventArgs {
        Product purchasedProduct;
    };

    class Controller {
      public:
        /// The product with this id; null when the store does not sell it.
        const Product* WithID(const std::string& id) const;
        const std::vector<Product>& all() const { return products_; }
        /// Starts a purchase; the listener hears how it ends.
        void InitiatePurchase(const Product& product);
        void InitiatePurchase(const std::string& productId);

        /// Engine-internal: the store fills the list when it is ready.
        void AddProduct(Product p) { products_.push_back(std::move(p)); }

      private:
        std::vector<Product> products_;
    };
    /// Store-specific extensions (none on the desktop).
    class Extensions {};

    class Listener {
      public:
        virtual ~Listener() = default;
        virtual void OnInitialized(Controller& controller, Extensions& extensions) = 0;
        virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
        virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& args) = 0;
        virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
    };

    /// The products to register ("the standard purchasing module" is the only one).
    struct Configuration {
        std::vector<ProductDefinition> products;
        Configuration& AddProduct(const std::string& id, ProductType type) {
            products.push_back({id, id, type});
            return *this;
        }
    };

    /// A product as the store's console lists it.
    struct Listing {
        std::string title;  ///< "Pouch of coins: 8000 coins"
        std::string price;  ///< "₹ 160.00"; empty: the n-th of Settings::prices
    };

    struct Settings {
        bool available = true;
        Answer answer = Answer::Ask;
        double initSeconds = 0.2;
        double answerSeconds = 0.3;  ///< an automatic answer comes this long after the request
        /// Local price of the n-th registered product (the last one repeats).
        std::vector<std::string> prices{"₹ 80.00",  "₹ 160.00", "₹ 250.00",
                                        "₹ 400.00", "₹ 650.00", "₹ 999.00"};
        /// The console's listings by product id (first use: the assets' listing file).
        std::map<std::string, Listing> listings;
    };
    /// The listing file's name in the assets folder.
    static constexpr const char* kListingFile = "store_listing.json";
    /// Reads a listing file: {"products": [{"id", "title", "price"}, ...]}. Entries that
    /// are not products are skipped with a warning; a missing file lists nothing.
    static std::map<std::string, Listing> ReadListings(const std::string& path);
    /// The settings (first use: from HILLVEX_STORE).
    static Settings& settings();
    static void ResetSettings();

    /// Starts the store with `listener` (kept until the next Initialize or Reset).
    static void Initialize(std::shared_ptr<Listener> listener, const Configuration& config);
    static bool IsInitialized();
    /// The controller once initialised; null before.
    static Controller* GetController();

    /// The store's purchase dialog is on screen.
    static bool IsDialogOpen();
    /// Answers the dialog on screen as its buttons do.
    static void AnswerDialog(bool buy);

    /// The ledger: every confirmed purchase of this data folder, oldest first.
    struct LedgerEntry {
        std::string transactionId;
        std::string productId;
        bool complete = false;
    };
    static std::vector<LedgerEntry> Ledger();

    /// Forgets the in-memory store (the ledger file stays); settings stay.
    static void Reset();
};

}  // namespace engine
