// Per-vertex lighting with a texture, as a material program writes it.
#ifndef LIGHTS
#define LIGHTS 1
#endif
float4x4 WorldViewProj;
float3 LightDirection[LIGHTS];
float4 LightColour[LIGHTS];
float4 Ambient = {0.2, 0.2, 0.2, 1};
texture DiffuseMap;
sampler2D Diffuse = sampler_state
{
    Texture = <DiffuseMap>;
    MinFilter = Linear;
    MagFilter = Linear;
};

struct VertexOut
{
    float4 position : POSITION;
    float4 colour : COLOR0;
    float2 uv : TEXCOORD0;
};

VertexOut mainVS(float4 position : POSITION, float3 normal : NORMAL, float2 uv : TEXCOORD0)
{
    VertexOut o;
    o.position = mul(position, WorldViewProj);
    o.colour = Ambient;
    for (int i = 0; i < LIGHTS; ++i)
        o.colour += LightColour[i] * saturate(dot(normal, -LightDirection[i]));
#ifdef SPECULAR
    o.colour.a = 1;
#endif
    o.uv = uv;
    return o;
}

float4 mainPS(float4 colour : COLOR0, float2 uv : TEXCOORD0) : COLOR
{
    return tex2D(Diffuse, uv) * colour;
}
