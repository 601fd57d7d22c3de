#pragma once
// The start-up objects of the platform services, each kept across scene loads: the
// publisher SDK's starter (KSDK), the ad mediation's starter (AdmobObject), the reward
// payer (AdReward) and the games service's sign-in (GPAndroid). The boot scene makes them;
// a scene started on its own (the menu or a race from the command line) makes the ones
// still missing, so its adverts, rewards and reports work too.

namespace content {

/// Makes every start-up service object that does not exist yet. A GPAndroid made here has
/// no buttons: it signs in and reports; the menu brings its own with the buttons.
void EnsureServiceObjects();

/// The reminder scheduler of the boot scene, with the reminder texts of the localisation
/// tables (scheduling replaces the whole schedule each time it starts).
void AddReminderScheduler();

}  // namespace content
