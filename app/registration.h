// Registers what the core and the services reach by registration on a desktop run: the desktop
// host, the start-up's services, the player data's host calls, the menus' home and the puzzle
// screens of the scene switch.
#pragma once

class DesktopHost;

class AppRegistration {
  public:
    // The host must outlive the run; the app owns it.
    static void installDesktop(DesktopHost& host);
};
