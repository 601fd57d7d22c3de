#pragma once
// The simulated Java classes of the desktop, grouped by who would ship them on a phone.
// JavaRuntime installs them all on its first use; each group lives beside the stand-in
// that does the work behind it.

namespace engine {

/// Every group below.
void DefineDesktopJavaClasses();
/// java.lang boxes, java.util.HashMap / ArrayList, org.json.JSONObject, the Android
/// activity, intents, URIs, the package manager and the engine's player class.
void DefineAndroidJavaClasses();
/// The publisher SDK (publisher_sdk.cpp).
void DefinePublisherSdkJavaClasses();
/// The ad-mediation plug-in (ad_mediation.cpp).
void DefineAdMediationJavaClasses();
/// The local-notification plug-in (local_notifications.cpp).
void DefineNotificationPluginJavaClasses();

}  // namespace engine
