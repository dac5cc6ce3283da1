// The application object: receives the host's entry messages and, through the frame,
// registers the command table at initialisation and removes it at unload.
#include "host/HostServices.h"
#include "watch/WatchCommands.h"

namespace {

class CMorvatApp : public AcRxArxApp {
public:
    constexpr CMorvatApp() = default;

    AcRx::AppRetCode On_kInitAppMsg(void* pkt) override { return AcRxArxApp::On_kInitAppMsg(pkt); }

    // The database reactor must not outlive the module's code: it is detached from every
    // database that holds it and destroyed before the commands go.
    AcRx::AppRetCode On_kUnloadAppMsg(void* pkt) override {
        ReleaseWatchReactor();
        return AcRxArxApp::On_kUnloadAppMsg(pkt);
    }

    void registerServers() override {}
};

// Constant-initialised: the object is complete when the library is loaded.
CMorvatApp gMorvatApp;

// The last interface version the host announced in the handshake.
Adesk::UInt32 gHostApiVersion = 0;

}  // namespace

ARX_EXPORT AcRx::AppRetCode acrxEntryPoint(Adesk::UInt32 code, void* pkt) {
    // The frame answers codes above 15 with kRetOK and nothing else; they are answered here
    // already so that no value outside the message enumeration is ever formed.
    if (code > static_cast<Adesk::UInt32>(AcRx::kEndDialogMsg)) return AcRx::kRetOK;
    return gMorvatApp.handleEntryMessage(static_cast<AcRx::AppMsgCode>(code), pkt);
}

// The host passes its own interface version and learns the module's; the host checks that
// the major versions (high 16 bits) agree.
ARX_EXPORT Adesk::UInt32 acrxGetApiVersion(Adesk::UInt32 hostVersion) {
    gHostApiVersion = hostVersion;
    return ACRX_API_VERSION;
}
