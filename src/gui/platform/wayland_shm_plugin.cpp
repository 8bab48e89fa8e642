// SPDX-License-Identifier: MIT
/**
 * @file wayland_shm_plugin.cpp
 * @brief The calculator-shm plug-in: a client buffer integration for Qt 6.4's Wayland plugin
 *        that lets it draw window decorations and never creates an EGL display.
 *
 * Qt's Wayland plugin draws every raster window into shared memory whatever
 * its client buffer integration; the integration matters to such a window
 * only through supportsWindowDecoration(). This one answers yes and holds no
 * graphics state, so the title bar comes without EGL, Mesa or LLVM. It offers
 * no OpenGL: a window that asks for an OpenGL surface or context gets none,
 * which the calculator never does.
 *
 * Debian 12 ships no private headers of QtWaylandClient, so the two base
 * classes are declared here as Qt 6.4's private interface has them
 * (qwaylandclientbufferintegration_p.h and
 * qwaylandclientbufferintegrationplugin_p.h): the same virtual functions in
 * the same order. Their definitions, and the plugin base's meta-object, come
 * from libQt6WaylandClient. gui::platform::wayland::use_shm_integration() names this
 * plug-in only to the Qt release it was built against.
 */
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtPlugin>

QT_BEGIN_NAMESPACE

class QPlatformOpenGLContext;
class QSurfaceFormat;
class QWindow;

namespace QtWaylandClient {

class QWaylandDisplay;
class QWaylandWindow;

/// @brief Qt 6.4's private base of a Wayland client buffer integration (as declared by Qt).
class Q_DECL_IMPORT QWaylandClientBufferIntegration {
public:
    QWaylandClientBufferIntegration();
    virtual ~QWaylandClientBufferIntegration();
    QWaylandClientBufferIntegration(const QWaylandClientBufferIntegration&) = delete;
    QWaylandClientBufferIntegration& operator=(const QWaylandClientBufferIntegration&) = delete;

    /// @brief Called once, with the plugin's display, before any other function.
    virtual void initialize(QWaylandDisplay* display) = 0;
    /// @brief Whether the plugin may use the integration at all.
    virtual bool isValid() const { return true; }
    /// @brief Whether OpenGL may run on other threads.
    virtual bool supportsThreadedOpenGL() const { return false; }
    /// @brief Whether the plugin may draw window decorations.
    virtual bool supportsWindowDecoration() const { return false; }
    /// @brief The platform window of an OpenGL surface.
    virtual QWaylandWindow* createEglWindow(QWindow* window) = 0;
    /// @brief The platform side of an OpenGL context.
    virtual QPlatformOpenGLContext*
    createPlatformOpenGLContext(const QSurfaceFormat& glFormat,
                                QPlatformOpenGLContext* share) const = 0;

    /// @brief The native handles nativeResource() gives.
    enum NativeResource { EglDisplay, EglConfig, EglContext };
    /// @brief A native handle of the integration.
    virtual void* nativeResource(NativeResource /*resource*/) { return nullptr; }
    /// @brief A native handle of one of its contexts.
    virtual void* nativeResourceForContext(NativeResource /*resource*/,
                                           QPlatformOpenGLContext* /*context*/) {
        return nullptr;
    }
};

/**
 * @brief Qt 6.4's private base of a client buffer integration plug-in (as declared by Qt).
 * @note Q_OBJECT's declarations written out, so that moc generates nothing for a class
 *       whose meta-object libQt6WaylandClient defines.
 */
class Q_DECL_IMPORT QWaylandClientBufferIntegrationPlugin : public QObject {
public:
    /// @brief The meta-object the factory's qobject_cast looks for.
    static const QMetaObject staticMetaObject;
    const QMetaObject* metaObject() const override;
    void* qt_metacast(const char* name) override;
    int qt_metacall(QMetaObject::Call call, int id, void** args) override;

    explicit QWaylandClientBufferIntegrationPlugin(QObject* parent = nullptr);
    ~QWaylandClientBufferIntegrationPlugin() override;

    /// @brief A new integration for @p key; the factory owns it.
    virtual QWaylandClientBufferIntegration* create(const QString& key,
                                                    const QStringList& paramList) = 0;
};

} // namespace QtWaylandClient

QT_END_NAMESPACE

namespace gui::platform::wayland {

/// @brief Raster windows in shared memory, with decorations, and no OpenGL.
class ShmIntegration final : public QtWaylandClient::QWaylandClientBufferIntegration {
public:
    ShmIntegration() = default;

    /// @brief Keeps nothing: shared-memory windows are made by the plugin itself.
    void initialize(QtWaylandClient::QWaylandDisplay* /*display*/) override {}
    /// @brief Yes: the point of this integration.
    bool supportsWindowDecoration() const override { return true; }
    /// @brief None: the calculator draws no OpenGL; Qt then fails to create the window.
    QtWaylandClient::QWaylandWindow* createEglWindow(QWindow* /*window*/) override {
        return nullptr;
    }
    /// @brief None: QOpenGLContext::create() then returns false.
    QPlatformOpenGLContext*
    createPlatformOpenGLContext(const QSurfaceFormat& /*glFormat*/,
                                QPlatformOpenGLContext* /*share*/) const override {
        return nullptr;
    }
};

/// @brief The plug-in object Qt's factory finds under the key calculator-shm.
class ShmIntegrationPlugin final : public QtWaylandClient::QWaylandClientBufferIntegrationPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(
        IID
        "org.qt-project.Qt.WaylandClient.QWaylandClientBufferIntegrationFactoryInterface.5.3" FILE
        "wayland_shm_plugin.json")

public:
    /// @brief A new ShmIntegration, whatever the key and parameters.
    QtWaylandClient::QWaylandClientBufferIntegration*
    create(const QString& /*key*/, const QStringList& /*paramList*/) override {
        return new ShmIntegration;
    }
};

} // namespace gui::platform::wayland

#include "wayland_shm_plugin.moc"
